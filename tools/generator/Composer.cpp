#include "generator/Composer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "generator/Dice.h"

namespace generator {
namespace {

using Json = nlohmann::ordered_json;

// Distances from the hero to the nearest piece, and the least a prop keeps: its blast kills him too (a barrel's
// reaches 2.6 m, a gas tank's 3.6 m; the guide asks 4 m).
constexpr double kNearest = 4.0;
constexpr double kBarrelDistance = 4.6;
constexpr double kGasTankDistance = 5.4;
// A sling throws from a little ahead of itself, in arcs: its nearest target stands further off.
constexpr double kSlingNearest = 4.6;
// The camera frames 12 m at least, as the shipped levels do: a small level is not blown up on the screen.
constexpr double kLeastWidth = 12.0;
// The camera bounds keep 2 m beyond every character, so ragdolls stay in the picture, and reach 2 m below the
// ground and 7 m above it at least.
constexpr double kCharacterMargin = 2.0;
constexpr double kPieceMargin = 0.6;
constexpr double kBoundsBottom = -2.0;
constexpr double kLeastBoundsTop = 7.0;
constexpr double kHeadroom = 2.0;
constexpr double kEnemyHeight = 1.8;
// The ledge template's slab: its top at the object's height, 2.4 m wide, 0.36 m thick.
constexpr double kLedgeHalfWidth = 1.2;
constexpr double kLedgeThickness = 0.36;
// The level manager shows six rockets at most.
constexpr int kMostRockets = 6;
// The sling's camera sees more of the level, as in the shipped sling levels.
constexpr int kSlingFieldOfView = 70;

// Centimetres: the double nearest the decimal, so a scene's numbers read as a designer writes them.
double Cm(double value) { return std::round(value * 100.0) / 100.0; }

// A whole number is written as one (90, not 90.0), as the shipped files are.
Json Number(double value) {
  const double cm = Cm(value);
  if (cm == std::round(cm)) return static_cast<int64_t>(cm);
  return cm;
}

Json Vec(double x, double y, double z = 0.0) { return Json::array({Number(x), Number(y), Number(z)}); }

std::string Suffix(Look look) {
  if (look == Look::Day) return "";
  std::string name = NameOf(look);
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

// What a piece is to the level: what the bounds keep room for, what must stand clear of the hero, what the level
// manager watches.
enum class Role { Character, Prop, Structure, Scenery };

// One template placed along a side of the hero, at a distance from him.
struct Piece {
  std::string templateName;
  std::string name;
  double distance = 0.0;
  double y = 0.0;
  double z = 0.0;
  Role role = Role::Scenery;
  double halfWidth = 0.3;
  double top = 0.0;        // the highest point it reaches
  bool facesHero = false;  // an enemy or a boss, turned towards him
  Json components;         // fields set on the template's components; null for none
};

// The pieces on one side of the hero, set out from him module by module.
class Side {
 public:
  Side(int sign, double nearest) : mySign(sign), myCursor(nearest) {}

  int Sign() const { return mySign; }
  double Cursor() const { return myCursor; }
  std::vector<Piece>& Pieces() { return myPieces; }
  const std::vector<Piece>& Pieces() const { return myPieces; }
  void Advance(double to) { myCursor = to; }
  // The first pieces from `from` on moved away from the hero until every prop among them keeps its distance.
  void KeepPropsClear(size_t from) {
    double shift = 0.0;
    for (size_t i = from; i < myPieces.size(); ++i) {
      const Piece& piece = myPieces[i];
      if (piece.role != Role::Prop || piece.templateName == "Props/HangingCrate") continue;
      const double least = piece.templateName == "Props/GasTank" ? kGasTankDistance : kBarrelDistance;
      shift = std::max(shift, least - piece.distance);
    }
    for (size_t i = from; i < myPieces.size(); ++i) myPieces[i].distance += shift;
    myCursor += shift;
  }

 private:
  int mySign;
  double myCursor;
  std::vector<Piece> myPieces;
};

// Builds one set piece at the side's cursor; each names its templates after the piece's number.
class Pieces {
 public:
  Pieces(Dice& dice, Tier tier) : myDice(dice), myTier(tier) {}

  // Adds a module's pieces at the cursor and moves it past them; `number` tells the pieces' names apart.
  using Module = void (Pieces::*)(Side&, const std::string&);
  void Add(Module module, Side& side, int number) {
    const size_t first = side.Pieces().size();
    (this->*module)(side, std::to_string(number));
    side.KeepPropsClear(first);
    double end = side.Cursor();
    for (size_t i = first; i < side.Pieces().size(); ++i) {
      end = std::max(end, side.Pieces()[i].distance + side.Pieces()[i].halfWidth);
    }
    side.Advance(end + myDice.Between(0.5, 1.3, 0.1));
  }

  void Open(Side& side, const std::string& n) {
    const double at = side.Cursor() + 0.4;
    Enemy(side, "Enemy" + n, at);
    if (myDice.Chance(Harder(0.2, 0.5))) Enemy(side, "EnemyBeside" + n, at + myDice.Between(0.8, 1.2, 0.1));
  }

  void Ledge(Side& side, const std::string& n) {
    const double height = myDice.Between(2.0, 3.4, 0.1);
    const double centre = side.Cursor() + kLedgeHalfWidth;
    Place(side, {"Level/Ledge", "Ledge" + n, centre, height, 0.0, Role::Scenery, kLedgeHalfWidth, height});
    const int extra = myDice.Chance(Harder(0.0, 0.5)) ? myDice.Whole(1, 2) : 0;
    const double enemyAt = extra == 1 ? centre + 0.5 : extra == 2 ? centre - 0.3 : centre + myDice.Between(-0.5, 0.5, 0.1);
    Enemy(side, "EnemyOnLedge" + n, enemyAt, height);
    if (extra == 1) {
      Place(side, {"Physics/Crate", "CrateOnLedge" + n, centre - 0.6, height, 0.0, Role::Structure, 0.5, height + 1.0});
    } else if (extra == 2) {
      Place(side, {"Props/Barrel", "BarrelOnLedge" + n, centre + 0.8, height, 0.0, Role::Prop, 0.34, height + 1.0});
    }
    // Room below the slab for a standing enemy beside the post.
    if (height - kLedgeThickness > kEnemyHeight + 0.1 && myDice.Chance(Harder(0.3, 0.6))) {
      Enemy(side, "EnemyUnderLedge" + n, centre + (myDice.Chance(0.5) ? -0.8 : 0.8));
    }
  }

  void Wall(Side& side, const std::string& n) {
    const double wall = side.Cursor() + 0.3;
    Place(side, {"Level/Wall", "Wall" + n, wall, 0.0, 0.0, Role::Scenery, 0.35, 2.3});
    const double behind = wall + myDice.Between(1.0, 1.5, 0.1);
    Enemy(side, "EnemyBehindWall" + n, behind);
    if (myDice.Chance(Harder(0.1, 0.5))) Enemy(side, "EnemyFurtherBehindWall" + n, behind + myDice.Between(0.8, 1.1, 0.1));
  }

  void Tower(Side& side, const std::string& n) {
    double at = side.Cursor();
    if (myDice.Chance(Harder(0.2, 0.4))) {
      Enemy(side, "EnemyBeforeTower" + n, at + 0.3);
      at += 0.9;
    }
    const double tower = at + 0.75;
    Place(side, {"Physics/Tower", "Tower" + n, tower, 0.0, 0.0, Role::Structure, 0.75, 6.0});
    const double behind = tower + myDice.Between(1.4, 1.8, 0.1);
    Enemy(side, "EnemyBehindTower" + n, behind);
    if (myDice.Chance(Harder(0.1, 0.4))) Enemy(side, "EnemyFurtherBehindTower" + n, behind + myDice.Between(0.8, 1.0, 0.1));
  }

  void CrateYard(Side& side, const std::string& n) {
    const int columns = myDice.Whole(1, myTier == Tier::Easy ? 2 : 3);
    double at = side.Cursor() + 0.5;
    for (int column = 0; column < columns; ++column) {
      const std::string name = "Crate" + n + std::string(1, static_cast<char>('A' + column));
      const int stack = myDice.Whole(1, 2);
      for (int level = 0; level < stack; ++level) {
        Place(side, {"Physics/Crate", name + (level == 0 ? "" : "Top"), at, static_cast<double>(level), 0.0,
                     Role::Structure, 0.5, level + 1.0});
      }
      const bool between = column + 1 < columns && myDice.Chance(0.5);
      if (between) Enemy(side, "EnemyAmongCrates" + n + std::string(1, static_cast<char>('A' + column)), at + 0.95);
      at += between ? 1.9 : 1.05;
    }
    Enemy(side, "EnemyBehindCrates" + n, at - 1.05 + myDice.Between(1.0, 1.4, 0.1));
  }

  void HangingCrate(Side& side, const std::string& n) {
    const double at = side.Cursor() + 0.5;
    Enemy(side, "EnemyUnderCrate" + n, at);
    const double height = myDice.Between(4.2, 4.6, 0.1);
    Place(side, {"Props/HangingCrate", "HangingCrate" + n, at, height, 0.0, Role::Prop, 0.5, height + 0.5});
    if (myDice.Chance(Harder(0.2, 0.4))) Enemy(side, "EnemyBesideCrate" + n, at + myDice.Between(1.0, 1.4, 0.1));
  }

  // Enemies and props in turn, each prop within the blast of the one before.
  void Chain(Side& side, const std::string& n) {
    const int props = myDice.Whole(1, myTier >= Tier::Hard ? 3 : 2);
    double at = side.Cursor() + 0.4;
    Enemy(side, "EnemyInChain" + n + "A", at);
    for (int i = 0; i < props; ++i) {
      const bool gas = myDice.Chance(0.4);
      at += myDice.Between(0.9, 1.2, 0.1);
      const std::string letter(1, static_cast<char>('A' + i));
      Place(side, {gas ? "Props/GasTank" : "Props/Barrel", (gas ? "GasTankInChain" : "BarrelInChain") + n + letter, at,
                   0.0, 0.0, Role::Prop, 0.34, gas ? 1.6 : 1.0});
      at += myDice.Between(0.9, 1.2, 0.1);
      Enemy(side, "EnemyInChain" + n + std::string(1, static_cast<char>('B' + i)), at);
    }
  }

  // Two low walls with a gas tank between them, a crate perhaps hung above it, enemies on either side.
  void Pit(Side& side, const std::string& n) {
    double at = side.Cursor();
    if (myDice.Chance(0.7)) {
      Enemy(side, "EnemyBeforePit" + n, at + 0.3);
      at += 0.8;
    }
    const double width = myDice.Between(1.8, 2.2, 0.1);
    Place(side, {"Level/Wall", "NearPitWall" + n, at + 0.3, 0.0, 0.0, Role::Scenery, 0.35, 2.3});
    const double middle = at + 0.3 + width / 2.0;
    Place(side, {"Props/GasTank", "GasTankInPit" + n, middle, 0.0, 0.0, Role::Prop, 0.3, 1.6});
    if (myDice.Chance(0.5)) {
      const double height = myDice.Between(4.2, 4.5, 0.1);
      Place(side, {"Props/HangingCrate", "CrateOverPit" + n, middle, height, 0.0, Role::Prop, 0.5, height + 0.5});
    }
    const double far = at + 0.3 + width;
    Place(side, {"Level/Wall", "FarPitWall" + n, far, 0.0, 0.0, Role::Scenery, 0.35, 2.3});
    Enemy(side, "EnemyBeyondPit" + n, far + myDice.Between(1.0, 1.3, 0.1));
  }

  // The boss among its guards, clear of its orbit of rocks (2.4 m around it).
  void Boss(Side& side, const std::string& n) {
    double at = side.Cursor();
    const bool guardBefore = myDice.Chance(Harder(0.3, 0.9));
    if (guardBefore) {
      Enemy(side, "GuardBeforeBoss" + n, at + 0.3);
      if (myDice.Chance(Harder(0.2, 0.6))) {
        Place(side, {"Props/Barrel", "BarrelByGuard" + n, at + 1.2, 0.0, 0.0, Role::Prop, 0.34, 1.0});
        at += 0.9;
      }
      at += 0.6;
    }
    const double boss = at + 3.0;
    Piece piece{"Boss", "Boss" + n, boss, 0.0, 0.0, Role::Character, 2.4, 4.8, true};
    const int health = myDice.Whole(BossHealth().first, BossHealth().second);
    if (health != 3) piece.components = Json::array({Json{{"type", "Boss"}, {"maxHealth", health}}});
    Place(side, piece);
    // Past easy a boss never stands without a guard.
    if (myDice.Chance(Harder(0.1, 0.8)) || (!guardBefore && myTier != Tier::Easy)) {
      Enemy(side, "GuardBehindBoss" + n, boss + myDice.Between(2.9, 3.3, 0.1));
    }
  }

 private:
  // A chance that grows with the tier, from `easy` to `expert`.
  double Harder(double easy, double expert) const {
    return easy + (expert - easy) * static_cast<double>(myTier) / static_cast<double>(Tier::Expert);
  }
  std::pair<int, int> BossHealth() const {
    switch (myTier) {
      case Tier::Easy: return {1, 2};
      case Tier::Medium: return {2, 3};
      case Tier::Hard: return {3, 4};
      case Tier::Expert: return {4, 5};
    }
    return {3, 3};
  }
  void Enemy(Side& side, const std::string& name, double distance, double y = 0.0) {
    Place(side, {"Enemy", name, distance, y, 0.0, Role::Character, 0.3, y + kEnemyHeight, true});
  }
  static void Place(Side& side, Piece piece) { side.Pieces().push_back(std::move(piece)); }

  Dice& myDice;
  Tier myTier;
};

struct Weighted {
  Pieces::Module module;
  double weights[4];  // by tier
};

// Which set pieces each tier favours: open ground and chains make random shots win, cover makes them miss.
const Weighted kModules[] = {
    {&Pieces::Open, {5, 3, 1.5, 1}},        {&Pieces::Chain, {4, 3, 2, 1.5}},
    {&Pieces::HangingCrate, {3, 2, 1.5, 1}}, {&Pieces::Ledge, {1.5, 3, 3, 3}},
    {&Pieces::Wall, {1, 2.5, 3, 3}},        {&Pieces::CrateYard, {1, 2, 2.5, 2.5}},
    {&Pieces::Tower, {0.5, 1.5, 2.5, 3}},   {&Pieces::Pit, {0.5, 1.5, 2, 2.5}},
};

Pieces::Module PickModule(Dice& dice, Tier tier) {
  std::vector<double> weights;
  for (const Weighted& entry : kModules) weights.push_back(entry.weights[static_cast<size_t>(tier)]);
  return kModules[dice.Weighted(weights)].module;
}

// The level as it stands along x, the hero's end of it at 0 before the whole is centred.
struct Layout {
  double left = -kCharacterMargin;
  double right = kCharacterMargin;
  double top = kLeastBoundsTop - kHeadroom;

  void Add(double x, const Piece& piece) {
    const double margin = piece.role == Role::Character ? std::max(kCharacterMargin, piece.halfWidth) : piece.halfWidth + kPieceMargin;
    left = std::min(left, x - margin);
    right = std::max(right, x + margin);
    top = std::max(top, piece.top);
  }
  double Width() const { return right - left; }
  // Widened about its middle to the least width the camera frames.
  Layout Framed() const {
    Layout framed = *this;
    const double grow = std::max(0.0, kLeastWidth - Width()) / 2.0;
    framed.left -= grow;
    framed.right += grow;
    return framed;
  }
};

Layout Measure(const std::vector<Side>& sides) {
  Layout layout;
  for (const Side& side : sides) {
    for (const Piece& piece : side.Pieces()) layout.Add(side.Sign() * piece.distance, piece);
  }
  return layout;
}

int ModuleCount(Dice& dice, Tier tier) {
  switch (tier) {
    case Tier::Easy: return dice.Whole(1, 2);
    case Tier::Medium: return dice.Whole(2, 3);
    case Tier::Hard: return dice.Whole(2, 4);
    case Tier::Expert: return dice.Whole(3, 5);
  }
  return 2;
}

int CountEnemies(const std::vector<Side>& sides) {
  int count = 0;
  for (const Side& side : sides) {
    for (const Piece& piece : side.Pieces()) count += piece.role == Role::Character ? 1 : 0;
  }
  return count;
}

// Rockets for a level of `enemies`: generous when easy, scarce when expert.
int Rockets(Dice& dice, LevelKind kind, Tier tier, int enemies) {
  const int t = static_cast<int>(tier);
  if (kind == LevelKind::Boss) return std::clamp(kMostRockets - t / 2 - dice.Whole(0, t / 2), 4, kMostRockets);
  if (kind == LevelKind::Sling) return tier >= Tier::Hard && dice.Chance(0.5) ? 2 : 3;
  struct Share {
    double perEnemy;
    int least;
    int most;
  };
  constexpr Share kShares[] = {{1.0, 3, 3}, {0.7, 2, 3}, {0.5, 2, 3}, {0.4, 1, 3}};
  const Share& share = kShares[t];
  const int rockets = static_cast<int>(std::lround(enemies * share.perEnemy + dice.Between(-0.3, 0.3)));
  return std::clamp(rockets, share.least, share.most);
}

Json Object(const std::string& templateName, const std::string& name) {
  return Json{{"template", templateName}, {"name", name}};
}

Json PieceObject(const Piece& piece, double x, int sign) {
  Json object = Object(piece.templateName, piece.name);
  object["position"] = Vec(x, piece.y, piece.z);
  if (piece.facesHero) object["rotation"] = Vec(0, sign > 0 ? 270 : 90, 0);
  if (!piece.components.is_null()) object["components"] = piece.components;
  return object;
}

// The objects every level has before its own: the game manager's spawner, the camera's bounds, the camera, the sky
// and the ground.
void AddFrame(Json& objects, const Layout& layout, double shift, Look look, bool sling) {
  objects.push_back(Json{{"name", "GameManagerSpawner"},
                         {"components", Json::array({Json{{"type", "GameManagerSpawner"}, {"gameManager", "GameManager"}}})}});
  const double top = std::ceil((layout.top + kHeadroom) * 2.0) / 2.0;
  const double width = std::ceil(layout.Width() * 10.0) / 10.0;
  Json bounds = Object("Level/CameraBounds", "CameraBounds");
  bounds["position"] = Vec((layout.left + layout.right) / 2.0 + shift, (top + kBoundsBottom) / 2.0);
  bounds["components"] = Json::array({Json{{"type", "BoxCollider"}, {"size", Vec(width, top - kBoundsBottom, 1)}}});
  objects.push_back(bounds);
  Json camera = Object("Level/LevelCamera" + Suffix(look), "LevelCamera");
  camera["components"] = Json::array();
  if (sling) camera["components"].push_back(Json{{"type", "Camera"}, {"fieldOfView", kSlingFieldOfView}});
  camera["components"].push_back(Json{{"type", "Cam"}, {"initialBounds", "CameraBounds"}});
  objects.push_back(camera);
  objects.push_back(Object("Level/Backdrop" + Suffix(look), "Backdrop"));
  objects.push_back(Object("Level/Ground" + Suffix(look), "Ground"));
}

Json Shooter(bool sling, double x) {
  if (sling) {
    Json object = Object("Slingshot/Sling", "Sling");
    object["position"] = Vec(x, 0);
    object["components"] =
        Json::array({Json{{"type", "SlingshotController"}, {"cam", "LevelCamera"}}});
    return object;
  }
  Json object = Object("Player", "Player");
  object["position"] = Vec(x, 0);
  object["rotation"] = Vec(0, 90, 0);
  return object;
}

Json LevelManagerObject(double x, Json fields) {
  Json manager = Object("Level/LevelManager", "LevelManager");
  manager["position"] = Vec(x, 0);
  Json component = Json{{"type", "LevelManager"}};
  for (auto& [key, value] : fields.items()) component[key] = value;
  manager["components"] = Json::array({component});
  return manager;
}

Json Scene(const std::string& name, Json objects) { return Json{{"name", name}, {"objects", std::move(objects)}}; }

// A level won by killing: the hero or the sling, set pieces along one side or two.
Json ComposeKilling(const LevelRecipe& recipe, Dice& dice, bool bossFirst) {
  const bool sling = recipe.kind == LevelKind::Sling;
  const Tier tier = recipe.tier;
  const bool twoFronts = recipe.kind == LevelKind::Strokes && dice.Chance(0.15 + 0.1 * static_cast<int>(tier));
  const double nearest = sling ? kSlingNearest : kNearest;
  std::vector<Side> sides;
  sides.emplace_back(1, nearest + dice.Between(0.0, 1.5, 0.1));
  if (twoFronts) sides.emplace_back(-1, nearest + dice.Between(0.0, 1.5, 0.1));
  Pieces pieces(dice, tier);
  const bool boss = recipe.kind == LevelKind::Boss;
  // A boss stands among a few other pieces, none when easy: its guards are enough.
  const int t = static_cast<int>(tier);
  const int modules = boss ? 1 + dice.Whole(t / 2, t) / 2 + (twoFronts ? 1 : 0) : ModuleCount(dice, tier) + (twoFronts ? 1 : 0);
  const int bossAt = !boss ? -1 : bossFirst ? 0 : dice.Whole(0, modules - 1);
  for (int i = 0; i < modules; ++i) {
    Side& side = sides[twoFronts && dice.Chance(0.5) ? 1 : 0];
    const Pieces::Module module = i == bossAt ? &Pieces::Boss : PickModule(dice, tier);
    const std::vector<Piece> before = side.Pieces();
    const double cursor = side.Cursor();
    pieces.Add(module, side, i + 1);
    if (Measure(sides).Width() > Composer::kMaxWidth) {
      // Too wide to read on a phone: the piece is left out; a boss is the level's point, so it goes in first.
      side.Pieces() = before;
      side.Advance(cursor);
      if (i == bossAt) return Json();
      continue;
    }
  }
  const Layout layout = Measure(sides).Framed();
  // Centred on the ground and the level manager's bounds.
  const double shift = Cm(-std::round((layout.left + layout.right) / 2.0 * 10.0) / 10.0);
  Json objects = Json::array();
  AddFrame(objects, layout, shift, recipe.look, sling);
  objects.push_back(Shooter(sling, shift));
  Json structures = Json::array();
  for (const Side& side : sides) {
    for (const Piece& piece : side.Pieces()) {
      objects.push_back(PieceObject(piece, side.Sign() * piece.distance + shift, side.Sign()));
      if (piece.role == Role::Structure) structures.push_back(piece.name);
    }
  }
  Json fields = Json{{"rocketsCount", Rockets(dice, recipe.kind, tier, CountEnemies(sides))}};
  if (!structures.empty()) fields["mainRigids"] = structures;
  objects.push_back(LevelManagerObject(shift, fields));
  return Scene(recipe.Name(), std::move(objects));
}

// A bonus level: the hero in the middle, runners coming from both ends for the length of the timer, and perhaps
// props behind the lanes that a shot sets off among them.
Json ComposeBonus(const LevelRecipe& recipe, Dice& dice) {
  const int tier = static_cast<int>(recipe.tier);
  const bool fourLanes = dice.Chance(0.2 + 0.2 * tier);
  const double lane = dice.Between(6.8, 7.6, 0.1);
  const double behind = lane + 1.2;
  const double outer = fourLanes ? behind : lane;
  Layout layout;
  layout.left = -std::min(outer + 1.2, Composer::kMaxWidth / 2.0);
  layout.right = -layout.left;
  Json objects = Json::array();
  AddFrame(objects, layout, 0.0, recipe.look, false);
  objects.push_back(Shooter(false, 0.0));
  if (dice.Chance(0.6)) {
    const bool gas = dice.Chance(0.4);
    const double at = dice.Between(gas ? kGasTankDistance : kBarrelDistance, 5.6, 0.1);
    const std::string kind = gas ? "GasTank" : "Barrel";
    for (const auto& [side, name] : {std::pair{-1.0, "Left"}, std::pair{1.0, "Right"}}) {
      Json prop = Object("Props/" + kind, kind + "BehindThe" + name + "Lane");
      prop["position"] = Vec(side * at, 0, 1.0);
      objects.push_back(prop);
    }
  }
  Json points = Json::array();
  Json children = Json::array();
  const auto addLane = [&](const std::string& name, double x) {
    children.push_back(Json{{"name", name}, {"position", Vec(x, 0.05)}, {"rotation", Vec(0, x < 0 ? 90 : 270, 0)}});
    points.push_back("SpawnPoints/" + name);
  };
  addLane("Left", -lane);
  if (fourLanes) addLane("LeftBehind", -behind);
  addLane("Right", lane);
  if (fourLanes) addLane("RightBehind", behind);
  objects.push_back(Json{{"name", "SpawnPoints"}, {"children", children}});
  const double interval = dice.Between(2.8 - 0.3 * tier, 3.2 - 0.3 * tier, 0.1);
  const double time = 5.0 * dice.Whole(5 + tier / 2, 7 + tier / 2);
  objects.push_back(LevelManagerObject(
      0.0, Json{{"rocketsCount", 0},
                {"isBonusLevel", true},
                {"bonusLevelTime", Number(time)},
                {"spawnPoints", points},
                {"runnerEnemies", Json::array({"EnemyRunner"})},
                {"enemySpawnInterval", Json{{"Min", Number(interval - 0.4)}, {"Max", Number(interval + 0.4)}}}}));
  return Scene(recipe.Name(), std::move(objects));
}

}  // namespace

nlohmann::ordered_json Composer::Compose(const LevelRecipe& recipe, int attempt) {
  // The look is left out of the dice, since it only paints the composition; so are the bands in force, which a new
  // measure of the shipped levels may move, unless the recipe gives its own.
  const uint64_t difficulty = recipe.band ? Dice::Of(recipe.band->Describe()) : static_cast<uint64_t>(recipe.tier);
  Dice dice({recipe.seed, Dice::Of(NameOf(recipe.kind)), difficulty, static_cast<uint64_t>(attempt)});
  if (recipe.kind == LevelKind::Bonus) return ComposeBonus(recipe, dice);
  // A boss too wide for the screen after what came before it is composed anew from the next numbers, at last first.
  constexpr int kBossTries = 16;
  for (int tries = 1;; ++tries) {
    Json scene = ComposeKilling(recipe, dice, tries >= kBossTries);
    if (!scene.is_null()) return scene;
  }
}

}  // namespace generator
