#pragma once

#include <string>
#include <vector>

#include "platform/guids.h"
#include "platform/unknown.h"
#include "platform/variant.h"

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

// Volumes in hundredths of a decibel, kSilence to kFullVolume (platform/volume.h).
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

// tvfm's own: a moniker whose device can say, in the system's words, why its last request to
// the hardware failed ("/dev/radio0: Device or resource busy"), and how many have failed, so
// that a caller learns of the failures that the component does not test. The text is UTF-8;
// taking it clears it, as fetching COM's error information does.
inline constexpr IID IID_IDeviceError{
    0x0980FA5B, 0xEF11, 0x49CB, {0x8A, 0x54, 0xED, 0x35, 0xAF, 0x76, 0xD0, 0x85}};
struct IDeviceError : IUnknown {
  // S_OK with the text, or S_FALSE and empty text when nothing has failed since the last take.
  virtual HRESULT TakeLastError(std::string* text) = 0;
  // The number of failed requests since the device was listed.
  virtual HRESULT GetFailureCount(ULONG* count) = 0;
  // Asks the hardware whether the device is still there: S_OK, or the failure, which is noted
  // like any other. S_OK while no graph holds the device, and S_OK without asking when the
  // device's last request was answered since the last check (it has just said so).
  virtual HRESULT CheckPresent() = 0;
};

// tvfm's own, on the moniker of a device whose receiver can go on sounding without the
// program: a card whose sound leaves it by cable.
inline constexpr IID IID_IKeepPlaying{
    0x3B6F0E27, 0x91C4, 0x4E0A, {0xA7, 0x5D, 0x2C, 0x88, 0x14, 0x6B, 0xF3, 0x09}};
struct IKeepPlaying : IUnknown {
  // S_OK: releasing the running graph leaves the receiver tuned and sounding; S_FALSE: it
  // cannot, as the program itself plays the card's sound, which ends with it; E_UNEXPECTED:
  // the device is not playing.
  virtual HRESULT KeepPlayingAfterRelease() = 0;
};

// tvfm's own, on every device's moniker: what tells two devices of one name apart (the nodes
// and the bus they sit on) and whether the device has a tuner, so that tvfm-ctl can show them
// and choose by them without building a graph. Texts are UTF-8.
struct DeviceDetails {
  std::vector<std::string> nodes;  // "/dev/video0", "/dev/radio0"; none for a simulated card
  std::string bus;                 // "platform:vivid-000"; "sim" for a simulated card
  bool tuner = false;
};
inline constexpr IID IID_IDeviceDetails{
    0x577C5325, 0xC50A, 0x4AF5, {0xB2, 0x3F, 0x44, 0x02, 0x0A, 0xF3, 0x24, 0x12}};
struct IDeviceDetails : IUnknown {
  virtual HRESULT GetDetails(DeviceDetails* details) = 0;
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
TVFM_INTERFACE_ID(IDeviceError, IID_IDeviceError);
TVFM_INTERFACE_ID(IDeviceDetails, IID_IDeviceDetails);
TVFM_INTERFACE_ID(IKeepPlaying, IID_IKeepPlaying);

}  // namespace platform
