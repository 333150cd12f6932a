/*
 * Applies the stored graphics, sound and music choices when a scene starts, and stores each new
 * choice at once. For graphics and mute, start reads the stored value, and a press flips it,
 * changes the label and writes it back. The music button acts on the player object "musat", so the
 * order of their starts matters. That player also moves a stored track number on at each start.
 */
#include "game/garage/settings.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/render_components.h"
#include "engine/store/save_store.h"
#include "game/garage/garage_ui.h"

namespace tg {

namespace {
constexpr float kLowFarClip = 100, kHighFarClip = 300;
constexpr int kMediumShadowResolution = 1;
constexpr int kTracks = 4;

AudioSource* musicPlayer(Scene& s) {
  Object* o = s.find("musat");
  return o ? o->get<AudioSource>() : nullptr;
}
}  // namespace

// The default goes into the store before the routine runs, because findparts takes the level from
// there and not from the field.
void shadowsettings::start() {
  SaveStore& st = ctx().store();
  if (!st.hasKey("shadow")) {
    st.setInt("shadow", 1);
    shadowison = 1;
  }
  startRoutine(findparts());
}

void shadowsettings::apply(int lvl) {
  if (lvl != 0 && lvl != 1) return;
  Scene& s = scene();
  bool high = lvl == 1;
  setText(s, "graphicstext", high ? "Graphics:\nHigh" : "Graphics:\nLow");
  if (Object* sun = s.find("Directional Light"))
    if (auto* light = sun->get<Light>()) {
      light->setShadows(high ? Light::Soft : Light::None);
      if (high) light->setShadowResolution(kMediumShadowResolution);
    }
  if (Object* cam = s.find("Main Camera"))
    if (auto* c = cam->get<Camera>()) c->farClip = high ? kHighFarClip : kLowFarClip;
}

Routine shadowsettings::findparts() {
  co_await wait(0.3);
  shadowison = ctx().store().getInt("shadow");
  apply(shadowison);
}

// The label changes at once, the light and camera about 0.3 seconds later. The new level must be
// stored before findparts reads it. Two presses within that wait start two routines, and both
// apply the latest level.
void shadowsettings::change() {
  if (shadowison == 1) shadowison = 0;
  else if (shadowison == 0) shadowison = 1;
  setText(scene(), "graphicstext", shadowison == 1 ? "Graphics:\nHigh" : "Graphics:\nLow");
  ctx().store().setInt("shadow", shadowison);
  startRoutine(findparts());
}

void shadowsettings::reflect(TypeBuilder<shadowsettings>& t) {
  t.field("shadowison", &shadowsettings::shadowison)
      .field("empty", &shadowsettings::empty)
      .field("ok", &shadowsettings::ok)
      .field("ismails", &shadowsettings::ismails)
      .op("change", &shadowsettings::change);
}

void mutesound::label(const std::string& text) { setText(object().child(0), text); }

void mutesound::setMusic(bool playing) {
  if (AudioSource* m = musicPlayer(scene())) {
    if (playing) m->play();
    else m->stop();
  }
}

Routine mutesound::muteMusicAfterStart() {
  // The player starts its track in its own start; silence it once every start has run.
  co_await nextFrame();
  // Checked again after the wait, since a press in between may have turned the music back on.
  if (muteison == 1) setMusic(false);
}

// Acts on a stored mute; otherwise the label and volume stay as the scene set them.
void mutesound::start() {
  SaveStore& st = ctx().store();
  if (ismusic == 1) {
    if (st.getInt("musamutella") == 1) {
      muteison = 1;
      setMusic(false);
      label("Music: off");
      startRoutine(muteMusicAfterStart());
    }
  } else if (st.getInt("ismuted") == 1) {
    muteison = 1;
    if (ctx().audio) ctx().audio->setListenerVolume(0);
    label("Mute: On");
  }
}

void mutesound::changevoice() {
  muteison = muteison == 1 ? 0 : 1;
  bool muted = muteison == 1;
  if (ismusic == 1) {
    setMusic(!muted);
    label(muted ? "Music: off" : "Music: on");
    ctx().store().setInt("musamutella", muteison);
  } else {
    if (ctx().audio) ctx().audio->setListenerVolume(muted ? 0.0f : 1.0f);
    label(muted ? "Mute: On" : "Mute: Off");
    ctx().store().setInt("ismuted", muteison);
  }
}

void mutesound::reflect(TypeBuilder<mutesound>& t) {
  t.field("muteison", &mutesound::muteison)
      .field("ismusic", &mutesound::ismusic)
      .op("changevoice", &mutesound::changevoice);
}

const ClipRef& musat::clipFor(int track) const {
  switch (track) {
    case 1: return musa1;
    case 2: return musa2;
    case 3: return musa3;
    default: return musa4;
  }
}

// The store holds the track for the next start. With no key yet, the clip already on the player is
// used and 2 is stored. Later starts give musa2, musa3, musa4, musa1 and round again: a stored 4
// wraps to 0, which clipFor maps to musa4, and 1 is stored.
void musat::start() {
  SaveStore& st = ctx().store();
  AudioSource* player = object().get<AudioSource>();
  if (st.hasKey("musa")) {
    int a = st.getInt("musa");
    if (a >= kTracks) a = 0;
    musanumero = a;
    st.setInt("musa", a + 1);
    if (player) player->setClip(clipFor(a));
    // A nonzero onkomutetettu still sets the clip and moves the counter on; just the play is
    // skipped.
    if (onkomutetettu != 0) return;
  } else {
    st.setInt("musa", 2);
  }
  if (player) player->play();
}

void musat::reflect(TypeBuilder<musat>& t) {
  t.field("musa1", &musat::musa1)
      .field("musa2", &musat::musa2)
      .field("musa3", &musat::musa3)
      .field("musa4", &musat::musa4)
      .field("musanumero", &musat::musanumero)
      .field("onkomutetettu", &musat::onkomutetettu);
}

// Puts the stored level back to 0, so a choice made with setlevel lasts until the next start.
void leveltoggle::start() { ctx().store().setInt("levua", 0); }

void leveltoggle::setlevel(int levua) {
  selectedlevel = levua;
  ctx().store().setInt("levua", levua);
}

void leveltoggle::reflect(TypeBuilder<leveltoggle>& t) {
  t.field("selectedlevel", &leveltoggle::selectedlevel).op("setlevel", &leveltoggle::setlevel);
}

}  // namespace tg
