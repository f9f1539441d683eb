/*
 * Builds an immutable state machine from a JSON document and stops at the first fault. read()
 * takes the parameters first, then all states, then the transitions and the entry last, because
 * conditions and transitions are stored as indexes into lists that must be complete by then.
 * Builder does the parts that refer to others by name. Each check notes its fault in the
 * AssetReader and returns false, which read() turns into a null pointer and an error text.
 * Playback values live in each Animator, so one controller can serve several.
 */
#include "platform/animation/AnimatorController.hpp"

#include <algorithm>

#include "platform/animation/AssetReader.hpp"
#include "platform/core/Log.hpp"

namespace plat {

namespace {

constexpr float kMaxSeconds = 3600;

// Integers are tested before numbers in general, which they also are, so 3 arrives as an int and
// 3.5 as a float. Null, lists and objects are refused.
bool readArg(AssetReader& r, const Json& j, const std::string& path, Arg& out) {
  if (j.is_boolean())
    out = Arg(j.get<bool>());
  else if (j.is_number_integer())
    out = Arg(int(j.get<long long>()));
  else if (j.is_number())
    out = Arg(j.get<float>());
  else if (j.is_string())
    out = Arg(j.get<std::string>());
  else
    return r.fail(path, "want a number, a string or true/false");
  return true;
}

// Turns names into indexes. It keeps references only, so params must be filled before condition()
// runs, and states must outlive it.
struct Builder {
  AssetReader& r;
  std::vector<AnimatorController::Parameter>& params;
  const Json& states;

  int stateIndex(const Json& t, const std::string& path) {
    std::string to;
    if (!r.text(t, "to", path, to, true)) return -1;
    // Searches the JSON list, not the built one. The index fits both because read() has by then
    // added exactly one State for each entry.
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].is_object() && states[i].value("name", "") == to) return int(i);
    r.fail(path + ".to", "no state \"" + to + "\"");
    return -1;
  }

  bool condition(const Json& c, const std::string& path, AnimatorController::Condition& out) {
    using PT = AnimatorController::ParamType;
    using T = AnimatorController::Test;
    if (!r.keys(c, path, {"param", "is", "greater", "less", "equals", "notEquals"})) return false;
    std::string name;
    if (!r.text(c, "param", path, name, true)) return false;
    auto it = std::find_if(params.begin(), params.end(), [&](auto& p) { return p.name == name; });
    if (it == params.end()) return r.fail(path + ".param", "no parameter \"" + name + "\"");
    out.param = int(it - params.begin());
    int tests = int(c.contains("is")) + int(c.contains("greater")) + int(c.contains("less")) +
                int(c.contains("equals")) + int(c.contains("notEquals"));
    if (tests > 1) return r.fail(path, "one test per condition");
    switch (it->type) {
      case PT::Trigger:
        if (tests) return r.fail(path, "a trigger takes no test");
        out.test = T::Trigger;
        return true;
      case PT::Bool: {
        if (!c.contains("is")) return r.fail(path, "a bool wants \"is\": true or false");
        bool v = false;
        if (!r.boolean(c, "is", path, v)) return false;
        out.test = T::Is;
        out.value = v ? 1.0f : 0.0f;
        return true;
      }
      case PT::Float:
      case PT::Int: {
        const bool isInt = it->type == PT::Int;
        // "notEquals" is also the fallback when no number test is there: a condition with only
        // "is" ends up with that key, and the contains() check below refuses it.
        const char* key = c.contains("greater")  ? "greater"
                          : c.contains("less")   ? "less"
                          : c.contains("equals") ? "equals"
                                                 : "notEquals";
        if (!c.contains(key)) return r.fail(path, "a number wants \"greater\" or \"less\"");
        // Animator::conditionsHold() compares for equality after cutting both sides to int, under
        // which a float 1.2 would equal 1.9.
        if (!isInt && (c.contains("equals") || c.contains("notEquals")))
          return r.fail(path, "a float compares with \"greater\" or \"less\" only");
        // The limits of a billion either way fit in an int, which the int cast of this value in
        // conditionsHold() needs.
        if (!r.number(c, key, path, out.value, true, -1e9f, 1e9f)) return false;
        out.test = std::string_view(key) == "greater"  ? T::Greater
                   : std::string_view(key) == "less"   ? T::Less
                   : std::string_view(key) == "equals" ? T::Equals
                                                       : T::NotEquals;
        return true;
      }
    }
    return false;
  }

  bool transition(const Json& t, const std::string& path, AnimatorController::Transition& out,
                  bool fromAny) {
    if (!r.keys(t, path, {"to", "when", "exitTime", "offset", "canTransitionToSelf"})) return false;
    out.to = stateIndex(t, path);
    if (out.to < 0) return false;
    if (t.contains("when")) {
      const Json& w = t["when"];
      if (!w.is_array()) return r.fail(path + ".when", "want a list of conditions");
      for (size_t i = 0; i < w.size(); ++i) {
        AnimatorController::Condition c;
        if (!condition(w[i], path + ".when[" + std::to_string(i) + "]", c)) return false;
        out.when.push_back(c);
      }
    }
    // Presence counts, not the value: an "exitTime" of 0 is a real exit time and is reached on the
    // state's first step.
    out.hasExitTime = t.contains("exitTime");
    if (!r.number(t, "exitTime", path, out.exitTime, false, 0, 1000)) return false;
    if (!r.number(t, "offset", path, out.offset, false, 0, 1)) return false;
    // Animator::pickTransition() reads the flag only for "any" transitions, so elsewhere it would
    // have no effect.
    if (t.contains("canTransitionToSelf") && !fromAny)
      return r.fail(path + ".canTransitionToSelf", "only for \"any\" transitions");
    if (!r.boolean(t, "canTransitionToSelf", path, out.canTransitionToSelf)) return false;
    // With neither, conditionsHold() would return true on every step and the state would be left
    // at once.
    if (out.when.empty() && !out.hasExitTime)
      return r.fail(path, "a transition wants conditions or an exit time");
    return true;
  }

  bool transitions(const Json& owner, const char* key, const std::string& path,
                   std::vector<AnimatorController::Transition>& out, bool fromAny) {
    if (!owner.contains(key)) return true;
    const Json& list = owner[key];
    const std::string at = path.empty() ? key : path + "." + key;
    if (!list.is_array()) return r.fail(at, "want a list");
    for (size_t i = 0; i < list.size(); ++i) {
      AnimatorController::Transition t;
      if (!transition(list[i], at + "[" + std::to_string(i) + "]", t, fromAny)) return false;
      out.push_back(std::move(t));
    }
    return true;
  }
};

}  // namespace

AnimatorController::Ptr AnimatorController::read(const Json& doc, const std::string& file,
                                                 std::string& error) {
  AssetReader r(file);
  auto c = std::make_shared<AnimatorController>();
  c->name_ = file;
  // The failure lines below use the comma operator: fail() notes the fault, then done() copies the
  // text out and returns null. On success the same lambda hands over the controller.
  auto done = [&]() -> Ptr {
    error = r.error();
    return r.ok() ? c : nullptr;
  };
  if (!r.keys(doc, "", {"parameters", "entry", "states", "any"})) return done();
  if (doc.contains("parameters")) {
    const Json& ps = doc["parameters"];
    if (!ps.is_array()) return r.fail("parameters", "want a list"), done();
    for (size_t i = 0; i < ps.size(); ++i) {
      const std::string path = "parameters[" + std::to_string(i) + "]";
      Parameter p;
      std::string type;
      if (!r.keys(ps[i], path, {"name", "type", "default"}) ||
          !r.text(ps[i], "name", path, p.name, true) || !r.text(ps[i], "type", path, type, true))
        return done();
      if (c->findParameter(p.name) >= 0) return r.fail(path + ".name", "named twice"), done();
      if (type == "bool")
        p.type = ParamType::Bool;
      else if (type == "trigger")
        p.type = ParamType::Trigger;
      else if (type == "float")
        p.type = ParamType::Float;
      else if (type == "int")
        p.type = ParamType::Int;
      else
        return r.fail(path + ".type", "want bool, trigger, float or int"), done();
      if (ps[i].contains("default")) {
        const Json& d = ps[i]["default"];
        // A trigger falls to the last branch and takes no default at all. A float accepts 2 as
        // well as 2.5, an int only the first.
        const bool fits = p.type == ParamType::Bool    ? d.is_boolean()
                          : p.type == ParamType::Int   ? d.is_number_integer()
                          : p.type == ParamType::Float ? d.is_number()
                                                       : false;
        if (!fits) return r.fail(path + ".default", "does not fit the type " + type), done();
        p.value = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.get<float>();
      }
      c->params_.push_back(std::move(p));
    }
  }
  // At least one state is required, since the entry falls back to states_[0].
  if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
    return r.fail("states", "want a list of states"), done();
  const Json& states = doc["states"];
  Builder b{r, c->params_, states};
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string path = "states[" + std::to_string(i) + "]";
    const Json& s = states[i];
    State st;
    // The lower bound keeps length above zero, as Animator::step() divides by it. A speed of 0 is
    // allowed and holds the state, transitions included, until play() or a restart moves it.
    if (!r.keys(s, path,
                {"name", "length", "loop", "speed", "events", "behaviours", "transitions"}) ||
        !r.text(s, "name", path, st.name, true) ||
        !r.number(s, "length", path, st.length, true, 0.001f, kMaxSeconds) ||
        !r.boolean(s, "loop", path, st.loop) ||
        !r.number(s, "speed", path, st.speed, false, 0, 100))
      return done();
    if (c->findState(st.name) >= 0) return r.fail(path + ".name", "named twice"), done();
    if (s.contains("events")) {
      const Json& es = s["events"];
      if (!es.is_array()) return r.fail(path + ".events", "want a list"), done();
      for (size_t k = 0; k < es.size(); ++k) {
        const std::string ep = path + ".events[" + std::to_string(k) + "]";
        Event e;
        if (!r.keys(es[k], ep, {"time", "method", "arg"}) ||
            !r.number(es[k], "time", ep, e.time, true, 0, 1) ||
            !r.text(es[k], "method", ep, e.method, true) ||
            (es[k].contains("arg") && !readArg(r, es[k]["arg"], ep + ".arg", e.arg)))
          return done();
        st.events.push_back(std::move(e));
      }
      // Animator::fireEvents() calls them in list order, so they are sorted by time here; the
      // stable sort keeps events of equal time in file order.
      std::stable_sort(st.events.begin(), st.events.end(),
                       [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    if (s.contains("behaviours")) {
      const Json& bs = s["behaviours"];
      if (!bs.is_array()) return r.fail(path + ".behaviours", "want a list"), done();
      for (size_t k = 0; k < bs.size(); ++k) {
        const std::string bp = path + ".behaviours[" + std::to_string(k) + "]";
        Behaviour be;
        // Other fields are left unchecked because they belong to the behaviour type. The whole
        // object is kept, "type" included, and an unknown type shows up only as a warning in
        // Animator::rebind().
        if (!r.object(bs[k], bp) || !r.text(bs[k], "type", bp, be.type, true)) return done();
        be.params = bs[k];
        st.behaviours.push_back(std::move(be));
      }
    }
    c->states_.push_back(std::move(st));
  }
  // A second walk, because a transition may name a state further down the list: the first state
  // can lead to the last only once all are known.
  for (size_t i = 0; i < states.size(); ++i)
    if (!b.transitions(states[i], "transitions", "states[" + std::to_string(i) + "]",
                       c->states_[i].transitions, false))
      return done();
  if (!b.transitions(doc, "any", "", c->any_, true)) return done();
  // text() leaves its output alone when the field is missing, so the first state is the default
  // entry.
  std::string entry = c->states_[0].name;
  if (!r.text(doc, "entry", "", entry, false)) return done();
  c->entry_ = c->findState(entry);
  if (c->entry_ < 0) return r.fail("entry", "no state \"" + entry + "\""), done();
  return done();
}

AnimatorController::Ptr AnimatorController::load(std::string_view name) {
  return AssetReader::cached<AnimatorController>("animators", name, "animator");
}

// Returns -1 when nothing matches. read() asks before adding each state, so it meets only the
// earlier ones and a hit means a name used twice.
int AnimatorController::findState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return int(i);
  return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
  for (size_t i = 0; i < params_.size(); ++i)
    if (params_[i].name == name) return int(i);
  return -1;
}

}  // namespace plat
