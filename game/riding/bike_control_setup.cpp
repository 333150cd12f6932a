// Set-up of the motorbike controller: wheel colliders, riding values, scene references.
#include "engine/core/context.h"
#include "engine/content/registry.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"
#include "game/riding/bike_readers.h"
#include "game/riding/bikespawn.h"
#include "game/riding/expert_mode.h"
#include "game/riding/riding_values.h"

namespace tg {

namespace {
// A multiplier stored as 0 (or never stored) counts as 1; so does a negative one, which would
// otherwise take coins away for every trick.
int multiplier(const SaveStore& s, std::string_view key) {
  // An int read of 0 or less becomes 1, so payouts are scaled by at least 1.
  int v = s.getInt(key);
  return v <= 0 ? 1 : v;
}

int ridingValue(const SaveStore& s, std::string_view key) { return clampRidingValue(key, s.getInt(key)); }
}  // namespace

// Builds one wheel's record and, when the wheel exists, a separate holder object carrying its
// collider at the wheel's position with the bike's rotation. With no wheel it returns early,
// leaving collider and colliderObject unset, which awake tests for before touching either.
WheelComponent BikeControl::SetWheelComponent(Object* wheel, Object* axle, bool driven,
                                              float maxSteer, float pos_y) {
  WheelComponent w;
  w.wheel = refTo(wheel);
  w.axle = refTo(axle);
  w.drive = driven;
  w.maxSteer = maxSteer;
  w.pos_y = pos_y;
  if (!wheel) return w;
  // The name matters: a back wheel called "WheelBack" yields "WheelBackWheelCollider", the name
  // that findSceneReferences and findparts2 look up.
  Object* holder = scene().create(wheel->name() + "WheelCollider", &object());
  holder->setPosition(wheel->position());
  holder->setEulerAngles(object().eulerAngles());
  w.collider = holder->add<WheelCollider>();
  w.colliderObject = refTo(holder);
  // Replaces the height passed in, which therefore lasts only when there is no wheel.
  w.pos_y = holder->localPosition().y;
  if (axle) w.startPos = axle->localPosition();
  return w;
}

// Applies suspension, size and friction to one collider. The friction curves are copied, changed
// and set back together, so fields not assigned here keep the collider's own values.
void BikeControl::configureWheelCollider(WheelCollider& c) const {
  c.suspensionDistance = 0.5f;
  c.spring = 350000;
  c.damper = 45000;
  c.targetPosition = 0.9f;
  c.radius = bikeWheels.setting.Radius;
  c.mass = bikeWheels.setting.Weight;
  WheelFrictionCurve forward = c.forwardFriction, sideways = c.sidewaysFriction;
  forward.extremumSlip = 0.4f;
  forward.asymptoteSlip = 0.8f;
  forward.asymptoteValue = 0.5f;
  forward.stiffness = bikeSetting.stiffness;
  sideways.extremumSlip = 0.2f;
  sideways.asymptoteSlip = 0.5f;
  sideways.asymptoteValue = 0.75f;
  sideways.stiffness = bikeSetting.stiffness;
  c.setFrictionCurves(forward, sideways);
}

void BikeControl::awake() {
  // While NeutralGear is true, engineSideSpeed answers from the throttle and ignores the wheel, so
  // an automatic bike has to leave neutral here.
  if (bikeSetting.automaticGear) drive.NeutralGear = false;
  body_ = object().get<Rigidbody>();
  if (Object* steer = bikeSetting.bikeSteer.get()) balance.keulakulma = steer->localEulerAngles().x;
  const ConnectWheel& cw = bikeWheels.wheels;
  Object* axleFront = cw.AxleFront.get();
  Object* axleBack = cw.AxleBack.get();
  // The front wheel steers and is not driven; the back wheel is driven and has no steering.
  wheels[0] = SetWheelComponent(cw.wheelFront.get(), axleFront, false, 35,
                                axleFront ? axleFront->localPosition().y : 0);
  wheels[1] = SetWheelComponent(cw.wheelBack.get(), axleBack, true, 0,
                                axleBack ? axleBack->localPosition().y : 0);
  for (WheelComponent& w : wheels)
    if (Object* holder = w.colliderObject.get()) {
      // Both colliders move to x = 0, the bike's centre line. Height is kept, so the pos_y already
      // recorded still matches.
      Vec3 p = holder->localPosition();
      holder->setLocalPosition({0, p.y, p.z});
    }
  // Must come before the loop below, because configureWheelCollider reads this stiffness for both
  // friction curves.
  bikeSetting.stiffness = drive.omastiffness;
  for (WheelComponent& w : wheels)
    if (w.collider) configureWheelCollider(*w.collider);
  object().add<BikeHud>();
  object().add<BikeEngineSound>();
}

// Looks up by name what the ride talks to. It runs from start, after awake has created the
// collider holders, so the back wheel's holder can already be found. Several of these links are
// looked up again by findparts2 a second later.
void BikeControl::findSceneReferences() {
  Scene& s = scene();
  auto text = [&](const char* name) -> Ref<Text> {
    Object* o = s.find(name);
    return o ? refTo(o->get<Text>()) : Ref<Text>{};
  };
  links.cameraa = refTo(s.find("Main Camera"));
  links.cointext = text("coins");
  links.currentwheelie = text("current wheelie");
  links.combotext = text("timetogold3");
  links.tracktargettext1 = text("tracktarget");
  links.tracktargettext2 = text("tracktarget2");
  links.speedslider = refTo(s.find("speedslider"));
  links.angleslider = refTo(s.find("angleslider1"));
  if (Object* a = links.angleslider.get()) {
    links.angleslidervalue = refTo(a->get<Slider>());
    // The coloured fill is the first child of the bar's second child, the same path
    // BikeHud::showSpeed takes on the speed bar.
    if (Object* fill = a->child(1) ? a->child(1)->child(0) : nullptr)
      links.anglesliderchildcolor = refTo(fill->get<Image>());
  }
  links.stuntparentnew = refTo(s.find("stuntplace3a"));
  links.sound1 = refTo(s.find("sound1"));
  links.bikespawnObject = refTo(s.find("bikespawn"));
  links.playerr = refTo(s.find("Player"));
  links.wheelbackkii = refTo(s.find("WheelBack"));
  // The leading space is part of the object's name; the lookup needs it, as do the bone names in
  // findparts2.
  links.mymain2 = refTo(s.find(" Main2"));
  links.wheelbackkipaikka = refTo(s.find("WheelBackWheelCollider"));
  links.tuli = refTo(s.find("tuli"));
}

// Loads the saved values, then prepares the level. Order counts: maa must be read before the
// constraints and the level clock, the scene links before the coin text and laskearvoo, and mopo
// before manualGearbox.
void BikeControl::start() {
  SaveStore& st = ctx().store();
  score.coinskerroin = multiplier(st, "coinskerroin");
  score.expkerroin = multiplier(st, "expkerroin");
  ride.acc = ridingValue(st, "arvoacc");
  score.comborecord = st.getInt("combo");
  ride.mopo = st.getInt("mopo");
  ride.maa = st.getInt("maa");
  using RC = RigidbodyConstraints;
  // Level 1000 runs along the other axis: the bike is turned to zero rotation and held in X
  // instead of Z. Rotation about Y and Z is frozen either way, leaving X free for pitching.
  if (ride.maa == 1000) object().setLocalEulerAngles({0, 0, 0});
  if (body_)
    body_->setConstraints(ride.maa == 1000 ? RC::FreezePositionX | RC::FreezeRotationY | RC::FreezeRotationZ
                                      : RC::FreezePositionZ | RC::FreezeRotationY | RC::FreezeRotationZ);
  findSceneReferences();
  ride.speedarvo = ridingValue(st, "arvospeed");
  bikeSetting.LimitForwardSpeed = static_cast<float>(ride.speedarvo);
  score.driftausmeterrecord = st.getInt("driftmeter");
  score.coins = st.getInt("coins");
  if (Text* t = links.cointext.get()) t->text = std::to_string(score.coins);
  score.myrecord = st.getFloat("myrecord");
  score.myrecord2 = st.getFloat("myrecord2");
  score.totalwheelies = st.getFloat("totalwheelies");
  // Read as the garage leaves them; nothing in the ride uses them.
  (void)st.getInt("fastest");
  (void)st.getFloat("dailyrecord");
  (void)st.getInt("hyppypituus");
  score.mytime = 0;
  score.mytime2 = 0;
  // Runs alongside the ride: ride.ready stays unset until this routine finishes, and the engine
  // sound waits for it.
  startRoutine(findparts2());
  st.setInt("playedthegame", 1);
  // Levels 1 to 999 take their clock from entry maa - 1, so level 12 reads entry 11 and needs a
  // list of at least 12. With a shorter list or no spawner, haastetimer keeps its value.
  if (ride.maa >= 1 && ride.maa <= 999) {
    if (Object* sp = links.bikespawnObject.get())
      if (auto* spawner = sp->get<bikespawn>();
          spawner && static_cast<size_t>(ride.maa - 1) < spawner->haasterataajat.size())
        ride.haastetimer = static_cast<float>(spawner->haasterataajat[static_cast<size_t>(ride.maa - 1)]);
    if (Object* training = scene().find("trainingmode")) scene().destroy(training);
  }
  laskearvoo();
  manualGearbox(st);
}

// Expert mode hands the gears to the player (G and F): the automatic box is off for this ride,
// and the bike waits in first gear instead of reverse. Bikes that only shift themselves keep it.
void BikeControl::manualGearbox(const SaveStore& st) {
  if (st.getInt("expertmode") != 1 || expertmodee::automaticOnly(ride.mopo)) return;
  // If the box was automatic, awake has already cleared NeutralGear, so the bike stays in gear
  // after this.
  bikeSetting.automaticGear = false;
  drive.currentGear = 1;
}

// Copies the stored riding values, clamped per key, into the settings the rules read. Acceleration
// feeds both bikePower and shiftPower; speed feeds the limit, the speed bar's range and the red
// threshold. It only reads the store, so calling it again picks up changed values.
void BikeControl::laskearvoo() {
  SaveStore& st = ctx().store();
  ride.acc = ridingValue(st, "arvoacc");
  bikeSetting.bikePower = static_cast<float>(ride.acc);
  bikeSetting.shiftPower = static_cast<float>(ride.acc);
  ride.speedarvo = ridingValue(st, "arvospeed");
  ride.maxspeed = ride.speedarvo;
  bikeSetting.LimitForwardSpeed = static_cast<float>(ride.speedarvo);
  if (Object* s = links.speedslider.get())
    if (auto* sl = s->get<Slider>()) sl->maxValue = static_cast<float>(ride.speedarvo);
  ride.wheeliearvo = ridingValue(st, "arvowheelie");
  bikeSetting.speedWheelie = static_cast<float>(ride.wheeliearvo);
  ride.endoarvo = ridingValue(st, "arvoendo");
  bikeSetting.speedWheelie2 = static_cast<float>(ride.endoarvo);
  drift.grip = ridingValue(st, "arvogrip");
  // Starting range only: once the balance step has decided an angle, BikeHud sets the range from
  // HudState each frame.
  if (Slider* a = links.angleslidervalue.get()) a->maxValue = 110;
}

// Fills in the rider's bones and refreshes links that may have changed since start. Everything
// after the single wait runs without another pause, so no other code sees the bones half filled.
Routine BikeControl::findparts2() {
  co_await wait(1.0);
  Scene& s = scene();
  links.playerr = refTo(s.find("Player"));
  if (Object* low = s.find("LowCrashSound"))
    if (auto* src = low->get<AudioSource>()) src->setVolume(1);
  auto bone = [&](const char* n) { return refTo(s.find(n)); };
  bones.stuntosa1 = bone(" R Thigh");
  bones.stuntosa2 = bone(" R Calf");
  bones.stuntosa3 = bone(" L Thigh");
  bones.stuntosa4 = bone(" L Calf");
  bones.stuntosa5 = bone(" L UpperArm");
  bones.stuntosa5b = bone(" R UpperArm");
  bones.stuntosa6 = bone(" L ForeArm");
  bones.stuntosa7 = bone(" L Hand");
  bones.stuntosa7b = bone(" R Hand");
  bones.stuntosa8 = bone(" Pelvis");
  bones.stuntosa10kasi2 = bone(" R Hand");
  bones.stuntosa11 = bone(" R Foot");
  bones.stuntosa12 = bone(" L Foot");
  bones.lefthandle = bone("Lefthandle");
  bones.righthandle = bone("Righthandle");
  bones.takajalkatappi1 = bone("Leftfootback");
  bones.takajalkatappi2 = bone("Rightfootback");
  bones.takapenkkipaikka = bone("backseatgizmo");
  links.tuli = bone("tuli");
  // The helmet loader is reached by type and method name through the registry, so this code needs
  // no header for it.
  if (Object* helmetButton = s.find("savehelmetbutton"))
    if (Component* loader = helmetButton->getByTypeName("savehelmet"))
      ctx().registry().call(*loader, "loadracehelmet");
  links.wheelbackkii = bone("WheelBack");
  links.mymain2 = bone(" Main2");
  links.wheelbackkipaikka = bone("WheelBackWheelCollider");
  // Set last, so that whoever sees ready as 1 also sees the refreshed links and bones.
  ride.ready = 1;
}

}  // namespace tg
