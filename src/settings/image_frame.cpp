// The one definition of the image frame (image_frame.h).
#include "settings/image_frame.h"

LinkBuf gTxBuf{};
LinkBuf gRxBuf{};
RequestHeader gRequestHeader{};

void ImageFrame_Reset() {
  gTxBuf.fill(0);
  gRxBuf.fill(0);
  gRequestHeader = RequestHeader{};
}
