/*
 * Lists the name and value of both parameter records for the content code, under matching field
 * names.
 */
#include "engine/anim/anim_params.h"

#include "engine/content/codec.h"

namespace tg {

void FloatParam::reflect(RecordBuilder<FloatParam>& b) {
  b.field("name", &FloatParam::name).field("value", &FloatParam::value);
}
void BoolParam::reflect(RecordBuilder<BoolParam>& b) {
  b.field("name", &BoolParam::name).field("value", &BoolParam::value);
}

}  // namespace tg
