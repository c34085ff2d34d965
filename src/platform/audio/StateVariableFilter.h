#pragma once
// A two-pole resonant filter giving low-, band- and high-pass at once; stable while its cutoff sweeps.
namespace platform {

class StateVariableFilter {
 public:
  struct Output {
    float low;
    float band;
    float high;
  };

  StateVariableFilter(float cutoffHz, float resonance);

  // Resonance is Q: 0.5 is soft, 0.707 flat, higher rings at the cutoff.
  void Set(float cutoffHz, float resonance);
  Output Process(float input);

 private:
  float myA1 = 0.0f;
  float myA2 = 0.0f;
  float myA3 = 0.0f;
  float myDamping = 1.0f;
  float myState1 = 0.0f;
  float myState2 = 0.0f;
};

}  // namespace platform
