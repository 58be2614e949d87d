#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/unknown.h"

// tvfm's own interfaces, which the programs ask of a device and no system device has: declared
// once for both systems. On Linux the platform's objects answer them; on Windows the simulated
// cards of tvfm-simcard.dll answer the tuner's, and the system's devices none.
//
// An optional capability of a device is one of these: its filter or moniker answers it or not,
// and a caller queries it like any other interface, so that tuner/ knows none of them.
// TVFM_CALL is the system's calling convention of COM methods, as an interface that crosses a
// module's boundary needs.
namespace platform {

// On a device's moniker: why its last request to the hardware failed, in the system's words
// ("/dev/radio0: Device or resource busy"), and how many have failed, so that a caller learns
// of the failures that the component does not test. The text is UTF-8; taking it clears it, as
// fetching COM's error information does.
inline constexpr IID IID_IDeviceError{
    0x0980FA5B, 0xEF11, 0x49CB, {0x8A, 0x54, 0xED, 0x35, 0xAF, 0x76, 0xD0, 0x85}};
struct IDeviceError : IUnknown {
  // S_OK with the text, or S_FALSE and empty text when nothing has failed since the last take.
  virtual HRESULT TVFM_CALL TakeLastError(std::string* text) = 0;
  // The number of failed requests since the device was listed.
  virtual HRESULT TVFM_CALL GetFailureCount(ULONG* count) = 0;
  // Asks the hardware whether the device is still there: S_OK, or the failure, which is noted
  // like any other. S_OK while no graph holds the device, and S_OK without asking when the
  // device's last request was answered since the last check (it has just said so).
  virtual HRESULT TVFM_CALL CheckPresent() = 0;
};

// On the moniker of a device whose receiver can go on sounding without the program: a card
// whose sound leaves it by cable.
inline constexpr IID IID_IKeepPlaying{
    0x3B6F0E27, 0x91C4, 0x4E0A, {0xA7, 0x5D, 0x2C, 0x88, 0x14, 0x6B, 0xF3, 0x09}};
struct IKeepPlaying : IUnknown {
  // S_OK: releasing the running graph leaves the receiver tuned and sounding; S_FALSE: it
  // cannot, as the program itself plays the card's sound, which ends with it; E_UNEXPECTED:
  // the device is not playing.
  virtual HRESULT TVFM_CALL KeepPlayingAfterRelease() = 0;
};

// On every device's moniker: what tells two devices of one name apart (the nodes and the bus
// they sit on) and whether the device has a tuner, so that tvfm-ctl can show them and choose by
// them without building a graph. Texts are UTF-8.
struct DeviceDetails {
  std::vector<std::string> nodes;  // "/dev/video0", "/dev/radio0"; none for a simulated card
  std::string bus;                 // "platform:vivid-000"; "sim" for a simulated card
  bool tuner = false;
};
inline constexpr IID IID_IDeviceDetails{
    0x577C5325, 0xC50A, 0x4AF5, {0xB2, 0x3F, 0x44, 0x02, 0x0A, 0xF3, 0x24, 0x12}};
struct IDeviceDetails : IUnknown {
  virtual HRESULT TVFM_CALL GetDetails(DeviceDetails* details) = 0;
};

// On a tuner filter: the tuner's answer to the latest frequency request that it was sent,
// since the component's request reports nothing and a caller must not claim a frequency that
// the tuner refused, and where the receiver stands as the card reports it. (Its identifier
// changed when the second method came, so that an older tuner is not asked for it.)
inline constexpr IID IID_ITunerAnswer{
    0x08750E0E, 0xEF0A, 0x47C9, {0x8C, 0x9E, 0x0E, 0xCB, 0x9E, 0xD8, 0xBE, 0x1F}};
struct ITunerAnswer : IUnknown {
  // S_OK with the latest frequency request's result, or S_FALSE when the tuner has been sent
  // none since its filter was made.
  virtual HRESULT TVFM_CALL GetLastTuneResult(HRESULT* result) = 0;
  // S_OK with the frequency in hertz that the card's receiver is tuned to, as the card reports
  // it (which may differ from the one asked for, rounded to the receiver's step); S_FALSE
  // when it is tuned to none yet; a failure when the card did not answer.
  virtual HRESULT TVFM_CALL GetTunedFrequency(ULONG* hz) = 0;
};

// The card's sound as it passes through the program, for a caller that records it: signed
// 16-bit samples, channels interleaved.
struct SoundFormat {
  ULONG rate = 0;      // frames a second
  ULONG channels = 0;  // 1 or 2
};
// What receives a card's sound. Deliver runs on the card's sound thread, which must never wait
// for the receiver, so an implementation only copies the samples away.
struct ISoundSink {
  virtual void TVFM_CALL Deliver(const std::int16_t* samples, ULONG frames) = 0;
  // About this many frames were lost before they reached the program (an overrun of the
  // capture device): a gap between the periods delivered before and after.
  virtual void TVFM_CALL Missed(ULONG frames) = 0;

 protected:
  ~ISoundSink() = default;
};
// On the moniker of a device whose sound the program receives (from an ALSA capture device, or
// a simulated card's tone): the sound as a stream, as it is captured, before the volume's gain.
inline constexpr IID IID_ICardSound{
    0x6D2A41C8, 0x3E57, 0x4B19, {0x9F, 0x0C, 0x51, 0xE4, 0x7A, 0x22, 0xB8, 0x6E}};
struct ICardSound : IUnknown {
  // S_OK with the format while the graph runs and the sound comes in; S_FALSE when the card's
  // sound does not pass through the computer (it leaves the card by cable); E_UNEXPECTED while
  // the graph does not run.
  virtual HRESULT TVFM_CALL GetSoundFormat(SoundFormat* format) = 0;
  // Hands each period captured from now on to sink (nullptr: to none). Once it returns, the
  // sink that it replaced is called no more. E_UNEXPECTED for a sink while the graph does not
  // run; the sink is dropped when the graph stops.
  virtual HRESULT TVFM_CALL SetSoundSink(ISoundSink* sink) = 0;
};

// One part of what a station sends by RDS, once it is complete and checked, and how long after
// the latest frequency request it became so.
template <typename T>
struct RdsPart {
  std::optional<T> value;
  std::chrono::milliseconds after{0};
};

// What the station that the receiver is tuned to has sent by RDS since the latest frequency
// request: each part only once it is complete, and never from a block that the receiver
// flagged as wrong. Texts are UTF-8 without control characters where they come from a station
// (the V4L2 backend turns RDS's character set into it), a simulated card's as its setting
// spells them; the programme service name keeps its padding spaces.
struct RdsReport {
  RdsPart<std::uint16_t> pi;         // programme identification
  RdsPart<std::uint8_t> type;        // programme type, 0 to 31
  std::string typeName;              // the programme type's name, with type
  RdsPart<std::string> serviceName;  // the programme service name, 8 characters
  RdsPart<std::string> radioText;    // up to 64 characters
};

// On the moniker of a device whose receiver decodes RDS, while a graph holds it.
inline constexpr IID IID_IRdsReceiver{
    0x39E5894F, 0x408D, 0x4890, {0x90, 0xE8, 0x9A, 0x39, 0xDC, 0x8E, 0xF6, 0x2E}};
struct IRdsReceiver : IUnknown {
  // Takes in what the receiver has received since the last call, without waiting, and gives
  // what is complete: S_OK. E_UNEXPECTED outside FM radio mode; E_NOTIMPL when the receiver
  // turns out to have no RDS that it can read; a failed read is the device's failure
  // (IDeviceError), and the report is then what was complete before it.
  virtual HRESULT TVFM_CALL ReadRds(RdsReport* report) = 0;
};

// What the receiver's latest signal reading told besides the strength, where the device
// reports it: whether the station comes in stereo and whether RDS is received.
struct ReceptionFlags {
  std::optional<bool> stereo;
  std::optional<bool> rds;  // none from a receiver that cannot receive RDS
};
inline constexpr IID IID_IReceptionFlags{
    0x6E832534, 0xFF95, 0x4CDB, {0xB1, 0x8F, 0xBC, 0x44, 0xE2, 0xBD, 0x49, 0x87}};
struct IReceptionFlags : IUnknown {
  // S_OK with the flags of the latest signal reading; S_FALSE, nothing told, when there was
  // no reading since the latest frequency request. Asks the device nothing.
  virtual HRESULT TVFM_CALL GetReceptionFlags(ReceptionFlags* flags) = 0;
};

TVFM_INTERFACE_ID(IDeviceError, IID_IDeviceError);
TVFM_INTERFACE_ID(IKeepPlaying, IID_IKeepPlaying);
TVFM_INTERFACE_ID(IDeviceDetails, IID_IDeviceDetails);
TVFM_INTERFACE_ID(ITunerAnswer, IID_ITunerAnswer);
TVFM_INTERFACE_ID(ICardSound, IID_ICardSound);
TVFM_INTERFACE_ID(IRdsReceiver, IID_IRdsReceiver);
TVFM_INTERFACE_ID(IReceptionFlags, IID_IReceptionFlags);

}  // namespace platform
