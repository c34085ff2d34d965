#pragma once
// Where an attempt at a level stands, as its level manager decides it. The game manager, the level checker and the
// solver read it; only the level manager writes it, so the rules of a win and a loss live in one place.
#include <algorithm>


struct LevelOutcome {
  enum class State {
    Playing,
    // Every enemy of the roster is dead (or a bonus level's time is up): the win waits for its screen, and a hero
    // killed meanwhile still loses the level.
    Cleared,
    // The win screen is up: nothing takes the win back.
    Won,
    Lost,
  };
  enum class Loss {
    None,
    HeroDied,
    // The last rocket went off, enemies live and the debris has settled; an extra rocket plays on.
    OutOfRockets,
  };

  // What killed the hero, for a HeroDied loss.
  enum class HeroDeath {
    None,
    // A blast: his own rocket's, or a prop's that it set off (every blast in a level starts from a rocket).
    HitByOwnRocket,
    // Something that struck him hard enough: debris, a ragdoll, a prop.
    HitByDebris,
  };

  State state = State::Playing;
  Loss loss = Loss::None;
  HeroDeath heroDeath = HeroDeath::None;
  int rockets = 0;          // the level's rockets, extra ones included
  int rocketsLaunched = 0;
  int rocketsInFlight = 0;  // launched and not yet gone off
  int kills = 0;            // enemies (and runners) killed while the level was being played
  int enemies = 0;          // the roster: standing enemies and bosses
  int enemiesLeft = 0;
  int escapes = 0;          // runners that got away while the level was being played
  bool bonusLevel = false;  // no rocket limit; the time left decides
  float bonusTimeLeft = 0.0f;

  int RocketsLeft() const { return std::max(rockets - rocketsLaunched, 0); }
  bool IsDecided() const { return state != State::Playing; }
  bool IsLost() const { return state == State::Lost; }
  // Cleared or won: the attempt ends in a win unless the hero dies before the win screen.
  bool IsWinning() const { return state == State::Cleared || state == State::Won; }
};
