/*
 * Registers the bike controller's data and callable methods with the engine's type system.
 * BikeControl keeps its state in several records, and one helper per record adds that record's
 * members to the same builder. reflect calls the helpers in turn and then adds the methods that
 * can be called by name. The strings are the outside contract, while the member pointers tie them
 * to the present layout. A member can therefore move to another record without changing its name
 * outside, provided its line moves to the matching helper.
 */
#include "game/riding/bike_control.h"

#include "engine/content/registry.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/widgets.h"

namespace tg {

namespace {
// One list per record; each member keeps the flat name scenes, scripts and dumps use.
using Fields = TypeBuilder<BikeControl>;
using B = BikeControl;

// These four go in whole, as one named field each, so their inner members do not join the flat
// names below.
void settingFields(Fields& t) {
  t.field("bikeSetting", &B::bikeSetting)
      .field("bikeWheels", &B::bikeWheels)
      .field("bikeSounds", &B::bikeSounds)
      .field("bikeParticles", &B::bikeParticles);
}

// Each line names a record in BikeControl and a member within it. All helpers write to one
// builder, so a new name must differ from those in every other list, not just this one.
void driveFields(Fields& t) {
  using R = DriveState;
  // Several of these are signals between steps: tiltDecision sets shift and shift2 from
  // kallistusarvo, integrateAngles reads shift2 and shifting, and crash is raised by BikeAnimation
  // on a fall and lowered by it after the rest.
  t.field("accelFwd", &B::drive, &R::accelFwd)
      .field("accelBack", &B::drive, &R::accelBack)
      .field("accel", &B::drive, &R::accel)
      .field("brake", &B::drive, &R::brake)
      .field("kallistusarvo", &B::drive, &R::kallistusarvo)
      .field("kallistusarvo2", &B::drive, &R::kallistusarvo2)
      .field("shift", &B::drive, &R::shift)
      .field("shift2", &B::drive, &R::shift2)
      .field("shifting", &B::drive, &R::shifting)
      .field("handBrake", &B::drive, &R::handBrake)
      .field("speed", &B::drive, &R::speed)
      .field("currentGear", &B::drive, &R::currentGear)
      .field("NeutralGear", &B::drive, &R::NeutralGear)
      .field("shiftDelay", &B::drive, &R::shiftDelay)
      .field("shiftTime", &B::drive, &R::shiftTime)
      .field("motorRPM", &B::drive, &R::motorRPM)
      .field("wantedRPM", &B::drive, &R::wantedRPM)
      .field("curTorque", &B::drive, &R::curTorque)
      .field("powerShift", &B::drive, &R::powerShift)
      .field("efficiencyTable", &B::drive, &R::efficiencyTable)
      .field("efficiencyTableStep", &B::drive, &R::efficiencyTableStep)
      .field("slip", &B::drive, &R::slip)
      .field("w_rotate", &B::drive, &R::w_rotate)
      .field("grounded", &B::drive, &R::grounded)
      .field("crash", &B::drive, &R::crash)
      .field("Pitch", &B::drive, &R::Pitch)
      .field("PitchDelay", &B::drive, &R::PitchDelay)
      .field("omastiffness", &B::drive, &R::omastiffness)
      .field("paukkui", &B::drive, &R::paukkui)
      .field("paukkuitimer", &B::drive, &R::paukkuitimer);
}

// The two angles have opposite signs: Wheelie runs from 0 up to maxWheelie, while Endo runs from 0
// down, and limits ends the ride once it passes -90. Values set from outside must keep to that.
void balanceFields(Fields& t) {
  using R = BalanceState;
  // tailsoi and mykillertimer belong together: limits raises both while the wheelie is too high
  // and resets both when it is not.
  t.field("Wheelie", &B::balance, &R::Wheelie)
      .field("Endo", &B::balance, &R::Endo)
      .field("flipRotate", &B::balance, &R::flipRotate)
      .field("keulakulma", &B::balance, &R::keulakulma)
      .field("keulii", &B::balance, &R::keulii)
      .field("tailsoi", &B::balance, &R::tailsoi)
      .field("mykillertimer", &B::balance, &R::mykillertimer)
      .field("olipaussil", &B::balance, &R::olipaussil)
      .field("paussitimer", &B::balance, &R::paussitimer)
      .field("wheelieoli", &B::balance, &R::wheelieoli);
}

// suttaa reaches beyond drifting: while it is set, the rear wheel hangs under mymain2, the forward
// lean is blocked and showAngles leaves MainBody2 alone.
void driftFields(Fields& t) {
  using R = DriftState;
  t.field("suttaa", &B::drift, &R::suttaa)
      .field("suttas", &B::drift, &R::suttas)
      .field("suttauslaskuri", &B::drift, &R::suttauslaskuri)
      .field("suttauslaskuri2", &B::drift, &R::suttauslaskuri2)
      .field("suttauslopetuslaskuri", &B::drift, &R::suttauslopetuslaskuri)
      .field("driftauskerroin", &B::drift, &R::driftauskerroin)
      .field("grip", &B::drift, &R::grip);
}

// Holds both running values and records. The numbered names are spread over records: mytime and
// mytime2 are here, but mytime4 is in trickFields, so check both lists before adding another.
void scoreFields(Fields& t) {
  using R = ScoreState;
  t.field("mytime", &B::score, &R::mytime)
      .field("mytime2", &B::score, &R::mytime2)
      .field("totalwheelies", &B::score, &R::totalwheelies)
      .field("myrecord", &B::score, &R::myrecord)
      .field("myrecord2", &B::score, &R::myrecord2)
      .field("coins", &B::score, &R::coins)
      .field("roundcoins", &B::score, &R::roundcoins)
      .field("roundtrick", &B::score, &R::roundtrick)
      .field("roundwheelie", &B::score, &R::roundwheelie)
      .field("roundendo", &B::score, &R::roundendo)
      .field("rounddrifting", &B::score, &R::rounddrifting)
      .field("howmanytrick", &B::score, &R::howmanytrick)
      .field("comborecord", &B::score, &R::comborecord)
      .field("driftausmeterrecord", &B::score, &R::driftausmeterrecord)
      .field("eturengasoliylhaal", &B::score, &R::eturengasoliylhaal)
      .field("takaengasoliylhaal", &B::score, &R::takaengasoliylhaal)
      .field("coinskerroin", &B::score, &R::coinskerroin)
      .field("expkerroin", &B::score, &R::expkerroin)
      .field("exp", &B::score, &R::exp);
}

// The state of trick entry only. The buttons' resting places and whether they have been learnt are
// private members of BikeControl and are not registered.
void trickFields(Fields& t) {
  using R = TrickState;
  t.field("stunt", &B::trick, &R::stunt)
      .field("randomstunt", &B::trick, &R::randomstunt)
      .field("mytime4", &B::trick, &R::mytime4)
      .field("temppustring", &B::trick, &R::temppustring)
      .field("laskeetemppua", &B::trick, &R::laskeetemppua)
      .field("temppukeskenlaskuri", &B::trick, &R::temppukeskenlaskuri);
}

// ready must be exactly 1 for the rear wheel to be moved between its parents, and katumieskaatuu
// sets it to 0. mopo is the bike index, compared with kTurboBike for the extra tilt.
void rideFields(Fields& t) {
  using R = RideState;
  t.field("ready", &B::ride, &R::ready)
      .field("maa", &B::ride, &R::maa)
      .field("mopo", &B::ride, &R::mopo)
      .field("haastetimer", &B::ride, &R::haastetimer)
      .field("levelOver", &B::ride, &R::levelOver)
      .field("acc", &B::ride, &R::acc)
      .field("wheeliearvo", &B::ride, &R::wheeliearvo)
      .field("endoarvo", &B::ride, &R::endoarvo)
      .field("speedarvo", &B::ride, &R::speedarvo)
      .field("maxspeed", &B::ride, &R::maxspeed);
}

// References to scene objects and widgets. The balance code tests each one it uses for null, so a
// scene may leave some of those unset; new code should test them in the same way.
void linkFields(Fields& t) {
  using R = SceneLinks;
  // One name here differs from its member: "bikespawn" outside is bikespawnObject in the record.
  // The string is the one to keep if the member is renamed.
  t.field("cameraa", &B::links, &R::cameraa)
      .field("speedslider", &B::links, &R::speedslider)
      .field("angleslider", &B::links, &R::angleslider)
      .field("stuntparentnew", &B::links, &R::stuntparentnew)
      .field("sound1", &B::links, &R::sound1)
      .field("bikespawn", &B::links, &R::bikespawnObject)
      .field("playerr", &B::links, &R::playerr)
      .field("wheelbackkii", &B::links, &R::wheelbackkii)
      .field("mymain2", &B::links, &R::mymain2)
      .field("wheelbackkipaikka", &B::links, &R::wheelbackkipaikka)
      .field("tuli", &B::links, &R::tuli)
      .field("landingtext", &B::links, &R::landingtext)
      .field("cointext", &B::links, &R::cointext)
      .field("currentwheelie", &B::links, &R::currentwheelie)
      .field("combotext", &B::links, &R::combotext)
      .field("tracktargettext1", &B::links, &R::tracktargettext1)
      .field("tracktargettext2", &B::links, &R::tracktargettext2)
      .field("angleslidervalue", &B::links, &R::angleslidervalue)
      .field("anglesliderchildcolor", &B::links, &R::anglesliderchildcolor);
}

// The rider's parts and the places on the bike they relate to, again as separate flat names and
// not as a list, so adding a part means adding a line here.
void boneFields(Fields& t) {
  using R = RiderBones;
  t.field("stuntosa1", &B::bones, &R::stuntosa1)
      .field("stuntosa2", &B::bones, &R::stuntosa2)
      .field("stuntosa3", &B::bones, &R::stuntosa3)
      .field("stuntosa4", &B::bones, &R::stuntosa4)
      .field("stuntosa5", &B::bones, &R::stuntosa5)
      .field("stuntosa5b", &B::bones, &R::stuntosa5b)
      .field("stuntosa6", &B::bones, &R::stuntosa6)
      .field("stuntosa7", &B::bones, &R::stuntosa7)
      .field("stuntosa7b", &B::bones, &R::stuntosa7b)
      .field("stuntosa8", &B::bones, &R::stuntosa8)
      .field("stuntosa10kasi2", &B::bones, &R::stuntosa10kasi2)
      .field("stuntosa11", &B::bones, &R::stuntosa11)
      .field("stuntosa12", &B::bones, &R::stuntosa12)
      .field("lefthandle", &B::bones, &R::lefthandle)
      .field("righthandle", &B::bones, &R::righthandle)
      .field("takajalkatappi1", &B::bones, &R::takajalkatappi1)
      .field("takajalkatappi2", &B::bones, &R::takajalkatappi2)
      .field("takapenkkipaikka", &B::bones, &R::takapenkkipaikka);
}

}  // namespace

// hud, wheels and wheelParticles are in none of the helpers, nor is the private rideEnded_: these
// are filled while the game runs and cannot be reached by name.
void BikeControl::reflect(TypeBuilder<BikeControl>& t) {
  settingFields(t);
  driveFields(t);
  balanceFields(t);
  driftFields(t);
  scoreFields(t);
  trickFields(t);
  rideFields(t);
  linkFields(t);
  boneFields(t);
  // Only these methods can be called by name. endRide is left out: BikeAnimation calls it directly
  // from katumieskaatuu. createstuntnew is the one that takes an argument, the digit as a string.
  t.op("laskearvoo", &BikeControl::laskearvoo)
      .op("ShiftUp", &BikeControl::ShiftUp)
      .op("ShiftDown", &BikeControl::ShiftDown)
      .op("paukkuu", &BikeControl::paukkuu)
      .op("paukkuuturbo", &BikeControl::paukkuuturbo)
      .op("createstuntnew", &BikeControl::createstuntnew)
      .op("createstunt", &BikeControl::createstunt)
      .op("tekiuuenstuntin", &BikeControl::tekiuuenstuntin);
}

}  // namespace tg
