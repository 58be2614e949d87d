/*
 * Stores two window flags behind a filter with a single video input pin; a setter refuses a bad
 * value before storing it, so a getter returns the last accepted one.
 */
#include "platform/graph/filter.h"
#include "platform/graph/renderers.h"

namespace platform {

namespace {

// OATRUE is -1, so a plain 1 is refused with E_INVALIDARG.
bool IsOleBool(LONG value) {
  return value == OATRUE || value == OAFALSE;
}

class VideoRenderer final : public Filter<IBaseFilter, IVideoWindow> {
 public:
  // ReceiveConnection compares the offered type with this one, so only video pins can connect.
  VideoRenderer() { AddPin<PlainPin>({u"In", PINDIR_INPUT, MEDIATYPE_Video, GUID_NULL}); }

  HRESULT put_Visible(LONG visible) override {
    if (!IsOleBool(visible)) return E_INVALIDARG;
    visible_ = visible;
    return S_OK;
  }
  HRESULT get_Visible(LONG* visible) override {
    if (!visible) return E_POINTER;
    *visible = visible_;
    return S_OK;
  }
  HRESULT put_AutoShow(LONG autoShow) override {
    if (!IsOleBool(autoShow)) return E_INVALIDARG;
    autoShow_ = autoShow;
    return S_OK;
  }
  HRESULT get_AutoShow(LONG* autoShow) override {
    if (!autoShow) return E_POINTER;
    *autoShow = autoShow_;
    return S_OK;
  }

 private:
  LONG visible_ = OATRUE;
  LONG autoShow_ = OATRUE;
};

}  // namespace

ComPtr<IBaseFilter> MakeVideoRenderer() {
  return MakeObject<VideoRenderer>();
}

}  // namespace platform
