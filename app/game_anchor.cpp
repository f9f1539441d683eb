// Keeps the game library non-empty while its folders fill up.
namespace castle_anchor { int game = 0; }
