/*
 * Reads a file's clips and checks each one, going on after a problem so that one load reports them
 * all.
 */
#include "platform/anim/AnimationClipSet.h"

namespace platform {

void AnimationClipSet::Describe(RecordBuilder<AnimationClipSet>& r) { r.Field("clips", &AnimationClipSet::myClips); }

void AnimationClipSet::Read(const nlohmann::json& j, LoadContext& ctx) {
  Serializer<AnimationClipSet>::Read(*this, j, ctx, "");
  for (size_t i = 0; i < myClips.size(); ++i) {
    const std::string ptr = detail::Child(std::string("/clips"), i);
    myClips[i].Validate(ctx, ptr);
    // Finds the first clip with this name; an index below the clip's own means a repeat, so of
    // Wave, Run, Wave only the third is reported.
    const int first = IndexOf(myClips[i].Name());
    if (first >= 0 && static_cast<size_t>(first) < i)
      ctx.Error(detail::Child(ptr, "name"), "the clip name \"" + myClips[i].Name() + "\" is used twice");
  }
}

int AnimationClipSet::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < myClips.size(); ++i) {
    if (myClips[i].Name() == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace platform
