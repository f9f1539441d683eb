#pragma once
// What the battle's area hurts (Hit's "burning") strike: a component of an enemy that takes a
// hit by weapon code. The second enemy family implements it; the first family does not, so an
// area hurt passes over its enemies. Lets the hit effect sit below the enemies it hurts.
class AreaTarget {
 public:
  virtual void hurtByWeapon(int weaponType) = 0;

 protected:
  ~AreaTarget() = default;
};
