/*
 * Lists a view's two framing choices, its covering and its pivot, for the type description.
 */
#include "camera/TeskCameraView.h"

namespace TeskUtilities {

void TeskCameraView::Describe(platform::TypeBuilder<TeskCameraView>& t) {
  t.Field("coveringType", &TeskCameraView::coveringType).Field("pivot", &TeskCameraView::pivot);
}

PLATFORM_REGISTER(TeskCameraView)

}  // namespace TeskUtilities
