/*
 * On each IK pass, sets the look-at weights and aims the animator on its own object at the
 * pointer's point in the world, shared with GalleryShowcase. Without an Animator the pass does
 * nothing.
 */
#include "gallery/GalleryLookAt.h"

#include "gallery/GalleryShowcase.h"
#include "platform/anim/Animator.h"

void GalleryLookAt::Describe(platform::TypeBuilder<GalleryLookAt>& t) {
  t.Field("weight", &GalleryLookAt::weight)
      .Field("bodyWeight", &GalleryLookAt::bodyWeight)
      .Field("headWeight", &GalleryLookAt::headWeight);
}

void GalleryLookAt::OnAnimatorIK(int) {
  auto* animator = GetComponent<platform::Animator>();
  if (!animator) return;
  animator->SetLookAtWeight(weight, bodyWeight, headWeight);
  animator->SetLookAtPosition(GalleryShowcase::PointerOnPlane());
}

PLATFORM_REGISTER(GalleryLookAt)
