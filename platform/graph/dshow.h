#pragma once

#include <string>
#include <vector>

#include "platform/com/guids.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "platform/graph/tvfm_interfaces.h"

// The device, graph and tuner interfaces. Methods marked "platform" are used between the
// platform's own objects (the graph manager and its filters); tvfm calls the others.
namespace platform {

struct IMoniker;
struct IBaseFilter;
struct IPin;
struct IGraphBuilder;

struct IBindCtx;   // never made: tvfm always passes no bind context
struct IErrorLog;  // never made: tvfm always passes no error log

struct IEnumMoniker : IUnknown {
  // S_OK when count monikers were given, S_FALSE when fewer remained.
  virtual HRESULT Next(ULONG count, IMoniker** monikers, ULONG* fetched) = 0;
};

struct ICreateDevEnum : IUnknown {
  // S_FALSE and no enumerator when the category holds no device.
  virtual HRESULT CreateClassEnumerator(REFCLSID category, IEnumMoniker** enumerator,
                                        DWORD flags) = 0;
};

struct IMoniker : IUnknown {
  virtual HRESULT BindToStorage(IBindCtx* context, IMoniker* left, REFIID iid, void** object) = 0;
  virtual HRESULT BindToObject(IBindCtx* context, IMoniker* left, REFIID iid, void** object) = 0;
};

struct IPropertyBag : IUnknown {
  // On failure the variant keeps what it held.
  virtual HRESULT Read(LPCWSTR name, VARIANT* value, IErrorLog* log) = 0;
};

enum PIN_DIRECTION { PINDIR_INPUT = 0, PINDIR_OUTPUT = 1 };
enum FILTER_STATE { State_Stopped = 0, State_Paused = 1, State_Running = 2 };

struct IPin : IUnknown {
  virtual HRESULT QueryDirection(PIN_DIRECTION* direction) = 0;  // platform
  virtual HRESULT QueryId(std::u16string* id) = 0;               // platform
  virtual HRESULT QueryFilter(IBaseFilter** filter) = 0;         // platform: owning filter
  virtual HRESULT QueryMajorType(GUID* type) = 0;                // platform
  virtual HRESULT QueryCategory(GUID* category) = 0;             // platform; GUID_NULL: none
  virtual HRESULT ConnectedTo(IPin** other) = 0;                 // platform
  virtual HRESULT Connect(IPin* receiver) = 0;                   // platform: output pins
  virtual HRESULT ReceiveConnection(IPin* connector) = 0;        // platform: input pins
  virtual HRESULT Disconnect() = 0;                              // platform
};

struct IBaseFilter : IUnknown {
  virtual HRESULT FindPin(LPCWSTR id, IPin** pin) = 0;
  virtual HRESULT EnumPins(std::vector<IPin*>* pins) = 0;  // platform; borrowed pointers
  virtual HRESULT JoinFilterGraph(IGraphBuilder* graph, LPCWSTR name) = 0;  // platform
  virtual HRESULT Run() = 0;                                                // platform
  virtual HRESULT Stop() = 0;                                               // platform
  virtual HRESULT GetState(FILTER_STATE* state) = 0;                        // platform
};

struct IGraphBuilder : IUnknown {
  virtual HRESULT AddFilter(IBaseFilter* filter, LPCWSTR name) = 0;
  // Adds the renderer for the pin's media type and connects the pin to it.
  virtual HRESULT Render(IPin* pin) = 0;
};

struct ICaptureGraphBuilder2 : IUnknown {
  virtual HRESULT SetFiltergraph(IGraphBuilder* graph) = 0;
  // With a pin category: the interface of the filter's output pin of that category (and
  // media type, when given). With LOOK_UPSTREAM_ONLY: the interface of the first filter
  // upstream of the given one, the filter itself excluded.
  virtual HRESULT FindInterface(const GUID* category, const GUID* type, IBaseFilter* filter,
                                REFIID iid, void** object) = 0;
  // Renders the source's output pin of that category and type in the graph.
  virtual HRESULT RenderStream(const GUID* category, const GUID* type, IUnknown* source,
                               IBaseFilter* intermediate, IBaseFilter* sink) = 0;
};

struct IMediaControl : IUnknown {
  virtual HRESULT Run() = 0;
  virtual HRESULT Stop() = 0;
  virtual HRESULT GetState(LONG timeout, FILTER_STATE* state) = 0;
};

// Volumes in hundredths of a decibel, kSilence to kFullVolume (platform/graph/volume.h).
struct IBasicAudio : IUnknown {
  virtual HRESULT get_Volume(LONG* volume) = 0;
  virtual HRESULT put_Volume(LONG volume) = 0;
};

inline constexpr LONG OAFALSE = 0;
inline constexpr LONG OATRUE = -1;

struct IVideoWindow : IUnknown {
  virtual HRESULT put_Visible(LONG visible) = 0;
  virtual HRESULT get_Visible(LONG* visible) = 0;
  virtual HRESULT put_AutoShow(LONG autoShow) = 0;
  virtual HRESULT get_AutoShow(LONG* autoShow) = 0;
};

struct VIDEO_STREAM_FORMAT {
  LONG width = 0;
  LONG height = 0;
  DWORD fourcc = 0;
};

struct IAMStreamConfig : IUnknown {
  virtual HRESULT GetFormat(VIDEO_STREAM_FORMAT* format) = 0;
};

enum AMTunerModeType {
  AMTUNER_MODE_DEFAULT = 0,
  AMTUNER_MODE_TV = 1,
  AMTUNER_MODE_FM_RADIO = 2,
  AMTUNER_MODE_AM_RADIO = 4,
  AMTUNER_MODE_DSS = 8
};
enum TunerInputType { TunerInputCable = 0, TunerInputAntenna = 1 };

struct IAMTVTuner : IUnknown {
  virtual HRESULT put_Mode(AMTunerModeType mode) = 0;
  virtual HRESULT get_Mode(AMTunerModeType* mode) = 0;
  virtual HRESULT put_InputType(LONG index, TunerInputType type) = 0;
  virtual HRESULT put_CountryCode(LONG country) = 0;
};

struct IKsPropertySet : IUnknown {
  virtual HRESULT Set(REFGUID set, DWORD id, void* instance, DWORD instanceLength, void* data,
                      DWORD dataLength) = 0;
  virtual HRESULT Get(REFGUID set, DWORD id, void* instance, DWORD instanceLength, void* data,
                      DWORD dataLength, DWORD* returned) = 0;
};

// tvfm's own: what an audio output pin offers its renderer so that the renderer's volume is
// the device's volume.
inline constexpr IID IID_IDeviceVolume{
    0x7C1F3B52, 0x4A6E, 0x4D0B, {0x9E, 0x21, 0x5B, 0x3C, 0x8F, 0x60, 0x1D, 0xA4}};
struct IDeviceVolume : IUnknown {
  virtual HRESULT GetVolume(LONG* volume) = 0;
  virtual HRESULT SetVolume(LONG volume) = 0;
};

// tvfm's own: an output pin that brings the renderer the graph adds for it, where the generic
// one for its media type would not do.
inline constexpr IID IID_IRendererSource{
    0x2D84A6C1, 0x9F3E, 0x4B57, {0x8C, 0x0A, 0x61, 0xE2, 0x4F, 0x9B, 0x37, 0xD5}};
struct IRendererSource : IUnknown {
  // S_OK with a filter, or S_FALSE: the generic renderer will do.
  virtual HRESULT MakeRenderer(IBaseFilter** renderer) = 0;
};

TVFM_INTERFACE_ID(IUnknown, IID_IUnknown);
TVFM_INTERFACE_ID(IEnumMoniker, IID_IEnumMoniker);
TVFM_INTERFACE_ID(ICreateDevEnum, IID_ICreateDevEnum);
TVFM_INTERFACE_ID(IMoniker, IID_IMoniker);
TVFM_INTERFACE_ID(IPropertyBag, IID_IPropertyBag);
TVFM_INTERFACE_ID(IPin, IID_IPin);
TVFM_INTERFACE_ID(IBaseFilter, IID_IBaseFilter);
TVFM_INTERFACE_ID(IGraphBuilder, IID_IGraphBuilder);
TVFM_INTERFACE_ID(ICaptureGraphBuilder2, IID_ICaptureGraphBuilder2);
TVFM_INTERFACE_ID(IMediaControl, IID_IMediaControl);
TVFM_INTERFACE_ID(IBasicAudio, IID_IBasicAudio);
TVFM_INTERFACE_ID(IVideoWindow, IID_IVideoWindow);
TVFM_INTERFACE_ID(IAMStreamConfig, IID_IAMStreamConfig);
TVFM_INTERFACE_ID(IAMTVTuner, IID_IAMTVTuner);
TVFM_INTERFACE_ID(IKsPropertySet, IID_IKsPropertySet);
TVFM_INTERFACE_ID(IDeviceVolume, IID_IDeviceVolume);
TVFM_INTERFACE_ID(IRendererSource, IID_IRendererSource);

}  // namespace platform
