/*
 * Sends raw property requests to a simulated card's tuner through IKsPropertySet and checks what
 * reaches the card and what comes back. The fixture builds each request in one shared buffer,
 * SetMode, SetFrequency and GetStatus send it, and StrengthAt chains a tune and a status read. The
 * tests then look at the card, the returned bytes and the call log. Several repeat their requests
 * with recording switched off, because the answers must not depend on it. The same tuner is also
 * driven through IAMTVTuner, and both interfaces act on one card state.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string_view>

#include "graph_fixture.h"
#include "platform/devices/ks_tuner.h"

using namespace platform;

namespace {

using Bytes = std::vector<std::uint8_t>;

// memcpy is used because the address may be odd, where reading through a uint32_t pointer would be
// undefined behaviour.
std::uint32_t Field(const std::uint8_t* bytes, std::size_t offset) {
  std::uint32_t value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

void PutField(std::uint8_t* bytes, std::size_t offset, std::uint32_t value) {
  std::memcpy(bytes + offset, &value, sizeof value);
}

// The tuner of a card with stations of ordinary and odd strengths, reached as the tuner
// component reaches it. Requests are laid out in a byte buffer at an odd address, so that a
// decoder that assumes alignment would read the wrong bytes or trap.
class TunerFilterTest : public GraphTest {
 protected:
  // One byte past the start of buffer_ lies the request. The buffer has 80 bytes, so a length
  // passed to the helpers must not exceed 79.
  static constexpr std::size_t kMisaligned = 1;

  void SetUp() override {
    GraphTest::SetUp();
    // The strengths 5 and -7 lie outside the 0 to 3 that the text format allows; they show that
    // the filter passes on what the card holds without clamping it.
    Install({Tuner(u"Card", {{104'000'000, 3}, {94'200'000, 5}, {99'100'000, -7}})});
    // The tests count log records from here on, so the setup must leave none behind; that is why
    // the interface below is fetched with QueryQuietly.
    graph_ = Build(0, false);
    tuner_ = graph_.tuner;
    ASSERT_TRUE(tuner_);
    properties_ = QueryQuietly<IKsPropertySet>(tuner_);
    ASSERT_TRUE(properties_);
  }
  void TearDown() override {
    // The fixture lets go of its COM references first, so that none of them is left when the base
    // class tears down.
    properties_ = nullptr;
    tuner_ = nullptr;
    graph_ = {};
    GraphTest::TearDown();
  }

  sim::Card& Card() { return CardAt(0); }

  // A zeroed request of length bytes with the given 4-byte field at offset 24.
  std::uint8_t* Request(std::size_t length, std::uint32_t field) {
    buffer_.fill(0);
    std::uint8_t* request = buffer_.data() + kMisaligned;
    // The field occupies bytes 24 to 27, so a request shorter than 28 bytes has no room for it and
    // stays all zero.
    if (length >= 28) PutField(request, 24, field);
    return request;
  }

  // The data covers the whole request, while the instance data is its tail after the 24-byte
  // header: 24 + 8 = 32. Passing another length changes only the data length, which is how the
  // short and long buffers are tested.
  HRESULT SetMode(std::uint32_t mode, DWORD length = 32) {
    std::uint8_t* request = Request(length, mode);
    return properties_->Set(PROPSETID_TUNER, KSPROPERTY_TUNER_MODE, request + 24, 8, request,
                            length);
  }

  // The same layout with a longer tail, 24 + 32 = 56. The frequency is at offset 24 and the tuning
  // flags at offset 32.
  HRESULT SetFrequency(std::uint32_t hz, DWORD length = 56) {
    std::uint8_t* request = Request(length, hz);
    PutField(request, 32, KS_TUNER_TUNING_EXACT);
    return properties_->Set(PROPSETID_TUNER, KSPROPERTY_TUNER_FREQUENCY, request + 24, 32, request,
                            length);
  }

  // The status as the tuner component reads it, into a buffer whose every byte was 0xAB.
  HRESULT GetStatus(Bytes* status, DWORD* returned, DWORD length = 40) {
    buffer_.fill(0xAB);
    std::uint8_t* request = buffer_.data() + kMisaligned;
    // Unlike in the Set helpers, the instance pointer here is the start of the request, so
    // instance data and result share the same bytes.
    const HRESULT hr = properties_->Get(PROPSETID_TUNER, KSPROPERTY_TUNER_STATUS, request, 36,
                                        request, length, returned);
    // The bytes are copied out even when the call fails, so that a test can check that a refused
    // request wrote nothing.
    status->assign(request, request + length);
    return hr;
  }

  // Sends two requests, so it also changes the card's frequency and adds to the log when that is
  // recording. The field is read as unsigned and cast, which brings back negative strengths such
  // as -7.
  std::int32_t StrengthAt(std::uint32_t hz) {
    EXPECT_EQ(SetFrequency(hz), S_OK);
    Bytes status;
    DWORD returned = 0;
    EXPECT_EQ(GetStatus(&status, &returned), S_OK);
    return static_cast<std::int32_t>(Field(status.data(), 32));
  }

  Graph graph_;
  ComPtr<IAMTVTuner> tuner_;
  ComPtr<IKsPropertySet> properties_;
  std::array<std::uint8_t, 80> buffer_{};
};

TEST_F(TunerFilterTest, ModeRequestSwitchesBetweenRadioAndTelevision) {
  ASSERT_EQ(SetMode(KSPROPERTY_TUNER_MODE_FM_RADIO), S_OK);
  EXPECT_EQ(Card().tunerMode, KSPROPERTY_TUNER_MODE_FM_RADIO);
  ASSERT_EQ(SetMode(KSPROPERTY_TUNER_MODE_TV), S_OK);
  EXPECT_EQ(Card().tunerMode, KSPROPERTY_TUNER_MODE_TV);
  // A refused mode must leave the earlier one in place, here television.
  for (const std::uint32_t mode : {0u, 3u, 4u, 8u, 0x02000000u}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(SetMode(mode), E_INVALIDARG);
    EXPECT_EQ(Card().tunerMode, KSPROPERTY_TUNER_MODE_TV);
  }
}

TEST_F(TunerFilterTest, SetRecordsItsArgumentsAndTheBytesAsSent) {
  ASSERT_EQ(SetMode(KSPROPERTY_TUNER_MODE_FM_RADIO), S_OK);
  // The copy has to be taken now, because SetFrequency refills the same buffer.
  const Bytes mode(buffer_.begin() + kMisaligned, buffer_.begin() + kMisaligned + 32);
  ASSERT_EQ(SetFrequency(104'000'000), S_OK);
  const Bytes frequency(buffer_.begin() + kMisaligned, buffer_.begin() + kMisaligned + 56);

  const auto& records = Log().Records();
  ASSERT_EQ(records.size(), 2u);
  // The numbers are the property id, the instance length and the data length. The record's data
  // holds all 32 bytes sent, header included, not just the 8 of instance data.
  EXPECT_EQ(records[0].Text(), "IKsPropertySet.Set(PROPSETID_TUNER, 2, 8, 32) -> S_OK");
  EXPECT_EQ(records[0].data, mode);
  EXPECT_EQ(records[1].Text(), "IKsPropertySet.Set(PROPSETID_TUNER, 4, 32, 56) -> S_OK");
  EXPECT_EQ(records[1].data, frequency);
  EXPECT_EQ(Card().frequencyHz, 104'000'000u);
}

TEST_F(TunerFilterTest, StatusGivesTheFrequencyAndTheStrengthOfTheStationInReach) {
  ASSERT_EQ(SetMode(KSPROPERTY_TUNER_MODE_FM_RADIO), S_OK);
  // This is 50 kHz above the station at 104 MHz. The status must give the frequency asked for, not
  // the station's, together with the station's strength of 3.
  ASSERT_EQ(SetFrequency(104'050'000), S_OK);
  Log().Clear();
  Bytes status;
  DWORD returned = 0;
  ASSERT_EQ(GetStatus(&status, &returned), S_OK);
  EXPECT_EQ(returned, 40u);
  EXPECT_EQ(Field(status.data(), 24), 104'050'000u);  // CurrentFrequency
  EXPECT_EQ(Field(status.data(), 28), 0u);            // PLLOffset
  EXPECT_EQ(Field(status.data(), 32), 3u);            // SignalStrength
  EXPECT_EQ(Field(status.data(), 36), 0u);            // Busy
  EXPECT_EQ(Bytes(status.begin(), status.begin() + 24), Bytes(24, 0xAB)) << "header untouched";

  ASSERT_EQ(Log().Records().size(), 1u);
  EXPECT_EQ(Log().Records()[0].Text(), "IKsPropertySet.Get(PROPSETID_TUNER, 6, 36, 40) -> S_OK");
  EXPECT_EQ(Log().Records()[0].data, status);
}

TEST_F(TunerFilterTest, StrengthIsTheStationsWithinFiftyKilohertzAndInRadioModeOnly) {
  struct Case {
    std::uint32_t hz;
    std::int32_t strength;
  };
  // The reach is inclusive and exact to the hertz: 104,050,000 is 50,000 Hz away and hears 3,
  // while 104,050,001 hears 0. At 87.5 MHz no station is near.
  const Case cases[] = {
      {104'000'000, 3}, {104'050'000, 3}, {103'950'000, 3}, {104'050'001, 0}, {103'949'999, 0},
      {94'200'000, 5},  {99'100'000, -7}, {99'149'999, -7}, {87'500'000, 0},
  };
  ASSERT_EQ(SetMode(KSPROPERTY_TUNER_MODE_FM_RADIO), S_OK);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    EXPECT_EQ(StrengthAt(c.hz), c.strength);
  }
  ASSERT_EQ(SetMode(KSPROPERTY_TUNER_MODE_TV), S_OK);
  // Tuning itself still succeeds in television mode, as StrengthAt checks; only the strength drops
  // to 0.
  EXPECT_EQ(StrengthAt(104'000'000), 0) << "no radio reception in television mode";
}

TEST_F(TunerFilterTest, AFrequencyOutsideTheRangeIsRefusedAndHearsNothingUntilAGoodOne) {
  // The stations sit at the edges of the range, so that the refused 69,999,999 and 110,000,001 are
  // each just 1 Hz from one. A strength of 0 there can only come from the refusal.
  Install({Tuner(u"Card", {{70'000'000, 1}, {110'000'000, 2}})});
  graph_ = Build(0, false);
  // The requests go through properties_, so it must be fetched again from the new graph; otherwise
  // they would still go to the earlier card's tuner.
  properties_ = QueryQuietly<IKsPropertySet>(graph_.tuner);
  ASSERT_EQ(SetMode(KSPROPERTY_TUNER_MODE_FM_RADIO), S_OK);
  EXPECT_EQ(StrengthAt(sim::kLowestHz), 1);
  EXPECT_EQ(StrengthAt(sim::kHighestHz), 2);

  for (const std::uint32_t hz : {0u, 69'999'999u, 110'000'001u}) {
    SCOPED_TRACE(hz);
    EXPECT_EQ(SetFrequency(hz), E_INVALIDARG);
    Bytes status;
    DWORD returned = 0;
    ASSERT_EQ(GetStatus(&status, &returned), S_OK);
    EXPECT_EQ(Field(status.data(), 24), hz) << "the frequency asked for";
    EXPECT_EQ(Field(status.data(), 32), 0u) << "no signal, though a station lies within reach";
  }
  // A refusal does not last: the next valid frequency brings the signal back.
  EXPECT_EQ(StrengthAt(sim::kHighestHz), 2);
}

// The component's frequency request reports nothing: the filter tells what the latest one
// brought back, a refusal, a fault that the log injected or success, whether or not the log
// listens; the other requests leave it as it was.
TEST_F(TunerFilterTest, TellsTheAnswerToTheLatestFrequencyRequest) {
  const auto answer = QueryQuietly<ITunerAnswer>(tuner_);
  ASSERT_TRUE(answer);
  HRESULT result = S_OK;
  // The method's own result says whether there is an answer, S_FALSE for none so far; the answer
  // itself comes through the pointer.
  EXPECT_EQ(answer->GetLastTuneResult(&result), S_FALSE) << "no request yet";
  EXPECT_EQ(answer->GetLastTuneResult(nullptr), E_POINTER);
  // The rows run in order on one tuner. The third sends a mode request that is not a frequency
  // request, so it must still find the E_INVALIDARG of the second row; moving it would change what
  // it expects.
  const struct {
    const char* title;
    std::function<HRESULT()> request;
    HRESULT expected;
  } cases[] = {
      {"taken", [&] { return SetFrequency(94'200'000); }, S_OK},
      {"out of range", [&] { return SetFrequency(110'000'001); }, E_INVALIDARG},
      {"a mode request leaves it", [&] { return SetMode(KSPROPERTY_TUNER_MODE_FM_RADIO); },
       E_INVALIDARG},
      {"a short buffer", [&] { return SetFrequency(104'000'000, 55); }, E_INSUFFICIENT_BUFFER},
      {"a fault",
       [&] {
         // The fault is cleared again inside the row, so that it cannot affect the next one.
         Log().FailCall("IKsPropertySet", "Set", E_FAIL);
         const HRESULT hr = SetFrequency(104'000'000);
         Log().ClearFaults();
         return hr;
       },
       E_FAIL},
      {"taken with nobody listening",
       [&] {
         Log().SetRecording(false);
         const HRESULT hr = SetFrequency(104'000'000);
         Log().SetRecording(true);
         return hr;
       },
       S_OK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    c.request();
    // No row expects S_FALSE, so a call that returns S_OK without storing an answer fails the
    // check below.
    result = S_FALSE;
    ASSERT_EQ(answer->GetLastTuneResult(&result), S_OK);
    EXPECT_EQ(result, c.expected);
  }
}

TEST_F(TunerFilterTest, AShortBufferIsRefusedAndNothingChanges) {
  ASSERT_EQ(SetFrequency(94'200'000), S_OK);
  // The lengths 31, 55 and 39 in this test are each one byte below the size needed: 32, 56 and 40.
  EXPECT_EQ(SetMode(KSPROPERTY_TUNER_MODE_FM_RADIO, 31), E_INSUFFICIENT_BUFFER);
  EXPECT_EQ(Card().tunerMode, KSPROPERTY_TUNER_MODE_TV);
  EXPECT_EQ(SetFrequency(104'000'000, 55), E_INSUFFICIENT_BUFFER);
  EXPECT_EQ(Card().frequencyHz, 94'200'000u);

  Bytes status;
  // Starts at 99 so that the 0 a refused read must store can be told from a value left untouched.
  DWORD returned = 99;
  EXPECT_EQ(GetStatus(&status, &returned, 39), E_INSUFFICIENT_BUFFER);
  EXPECT_EQ(returned, 0u);
  // All 39 bytes keep their fill, so a refused read writes no part of the status.
  EXPECT_EQ(status, Bytes(39, 0xAB));

  // Longer buffers than the structures are fine.
  EXPECT_EQ(SetMode(KSPROPERTY_TUNER_MODE_FM_RADIO, 40), S_OK);
  EXPECT_EQ(SetFrequency(104'000'000, 64), S_OK);
  EXPECT_EQ(GetStatus(&status, &returned, 48), S_OK);
  // The returned length is the size of the status, 40, and not the 48 bytes offered.
  EXPECT_EQ(returned, 40u);
  // A strength of 3 needs both oversized requests to have taken effect: radio mode and 104 MHz.
  EXPECT_EQ(Field(status.data(), 32), 3u);
}

// Nobody listens to the call log in the program, and requests then take a path of their own:
// every answer must be the same both ways.
TEST_F(TunerFilterTest, UnknownSetsAndIdsAndNullPointersAreRefusedWhetherOrNotTheLogListens) {
  // All rows share this one request. No row calls a helper that refills buffer_, so the pointer
  // and the bytes stay good for both passes.
  std::uint8_t* request = Request(56, 104'000'000);
  DWORD returned = 0;
  struct Case {
    const char* title;
    std::function<HRESULT()> call;
    HRESULT expected;
  };
  // Each row spoils one thing, such as the set, the id or a pointer, and expects the error for
  // that. The lambdas hold returned by reference, so they see the value reset before each call.
  const Case cases[] = {
      {"Set of another set",
       [&] {
         return properties_->Set(IID_IKsPropertySet, KSPROPERTY_TUNER_FREQUENCY, request + 24, 32,
                                 request, 56);
       },
       E_PROP_SET_UNSUPPORTED},
      {"Set of the status",
       [&] {
         return properties_->Set(PROPSETID_TUNER, KSPROPERTY_TUNER_STATUS, request + 24, 16,
                                 request, 40);
       },
       E_PROP_ID_UNSUPPORTED},
      {"Set of an unknown id",
       [&] { return properties_->Set(PROPSETID_TUNER, 99, request + 24, 32, request, 56); },
       E_PROP_ID_UNSUPPORTED},
      {"Set without data",
       [&] {
         return properties_->Set(PROPSETID_TUNER, KSPROPERTY_TUNER_FREQUENCY, request + 24, 32,
                                 nullptr, 56);
       },
       E_POINTER},
      {"Set without instance data but with its length",
       [&] {
         return properties_->Set(PROPSETID_TUNER, KSPROPERTY_TUNER_FREQUENCY, nullptr, 32, request,
                                 56);
       },
       E_POINTER},
      {"Get of another set",
       [&] {
         return properties_->Get(IID_IKsPropertySet, KSPROPERTY_TUNER_STATUS, request, 36, request,
                                 40, &returned);
       },
       E_PROP_SET_UNSUPPORTED},
      {"Get of the mode",
       [&] {
         return properties_->Get(PROPSETID_TUNER, KSPROPERTY_TUNER_MODE, request, 24, request, 32,
                                 &returned);
       },
       E_PROP_ID_UNSUPPORTED},
      {"Get without data",
       [&] {
         return properties_->Get(PROPSETID_TUNER, KSPROPERTY_TUNER_STATUS, request, 36, nullptr, 40,
                                 &returned);
       },
       E_POINTER},
      {"Get without a returned length",
       [&] {
         return properties_->Get(PROPSETID_TUNER, KSPROPERTY_TUNER_STATUS, request, 36, request, 40,
                                 nullptr);
       },
       E_POINTER},
  };
  for (const bool listening : {true, false}) {
    SCOPED_TRACE(listening ? "recorded" : "nobody listening");
    Log().SetRecording(listening);
    ASSERT_EQ(CallLog::Listening(), listening);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.title);
      returned = 99;
      EXPECT_EQ(c.call(), c.expected);
      // The expectation is worked out from the title: rows that start with "Get" must store 0,
      // except the one ending in "returned length", which passes no pointer. Renaming a row can
      // therefore change what it checks.
      const bool getWithLength = std::string_view(c.title).starts_with("Get") &&
                                 !std::string_view(c.title).ends_with("returned length");
      EXPECT_EQ(returned, getWithLength ? 0u : 99u) << "a refused Get returns no length";
    }
    // Checked after each pass: the card still has its starting frequency and mode, so none of the
    // refused requests touched it.
    EXPECT_EQ(Card().frequencyHz, 0u);
    EXPECT_EQ(Card().tunerMode, KSPROPERTY_TUNER_MODE_TV);
  }
}

// The program names an interface by its constant; another caller (a driver's own code, say)
// may pass a copy of the identifier, which must find the same interface.
TEST_F(TunerFilterTest, AnInterfaceIsFoundByACopyOfItsIdentifierAsByItsConstant) {
  // The copies have the same value at another address, so a lookup that compared only addresses
  // would miss them.
  const IID propertySetCopy = IID_IKsPropertySet;
  const IID unknownCopy = IID_IUnknown;
  const IID baseFilterCopy = IID_IBaseFilter;
  const IID unknownInterface = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  for (const bool listening : {true, false}) {
    SCOPED_TRACE(listening ? "recorded" : "nobody listening");
    Log().SetRecording(listening);
    struct Case {
      // This must stay a reference. A copy held in the struct would give every row a new address,
      // and the constants would no longer be tested as such.
      const IID& iid;
      void* expected;
    };
    // The table stores raw pointers, so these two references must outlive the loop that compares
    // with them.
    ComPtr<IUnknown> unknown = QueryQuietly<IUnknown>(tuner_);
    ComPtr<IBaseFilter> filter = QueryQuietly<IBaseFilter>(tuner_);
    const Case cases[] = {
        {IID_IKsPropertySet, properties_.Get()}, {propertySetCopy, properties_.Get()},
        {IID_IUnknown, unknown.Get()},           {unknownCopy, unknown.Get()},
        {baseFilterCopy, filter.Get()},          {unknownInterface, nullptr},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(ToString(c.iid));
      // Starts as a non-null dummy so that the row with the unknown identifier proves that a
      // failed query sets the pointer to null.
      void* found = reinterpret_cast<void*>(1);
      EXPECT_EQ(tuner_->QueryInterface(c.iid, &found), c.expected ? S_OK : E_NOINTERFACE);
      EXPECT_EQ(found, c.expected);
      // A successful QueryInterface adds a reference, which is given back here. The cast from
      // void* works because every COM interface begins with the IUnknown methods.
      if (found) static_cast<IUnknown*>(found)->Release();
    }
    EXPECT_EQ(tuner_->QueryInterface(IID_IKsPropertySet, nullptr), E_POINTER);
  }
}

TEST_F(TunerFilterTest, RequestsWorkTheSameWhileNobodyListens) {
  Log().SetRecording(false);
  ASSERT_FALSE(CallLog::Listening());
  ASSERT_EQ(SetMode(KSPROPERTY_TUNER_MODE_FM_RADIO), S_OK);
  EXPECT_EQ(Card().tunerMode, KSPROPERTY_TUNER_MODE_FM_RADIO);
  EXPECT_EQ(StrengthAt(94'200'000), 5);
  EXPECT_EQ(Card().frequencyHz, 94'200'000u);
  EXPECT_EQ(StrengthAt(99'100'000), -7);
  // The refusal leaves the card on 99.1 MHz, the frequency of the StrengthAt call just before.
  EXPECT_EQ(SetFrequency(104'000'000, 55), E_INSUFFICIENT_BUFFER);
  EXPECT_EQ(Card().frequencyHz, 99'100'000u);
  Log().SetRecording(true);
  // Checked with recording back on: nothing sent in the meantime was stored for later.
  EXPECT_TRUE(Log().Records().empty());
}

TEST_F(TunerFilterTest, TheTunerInterfaceStoresIntoTheCard) {
  struct ModeCase {
    AMTunerModeType mode;
    HRESULT expected;
    std::uint32_t cardMode;
  };
  // The order matters: the second row puts the card in television mode, and the three refused
  // modes after it must leave it there.
  const ModeCase modes[] = {
      {AMTUNER_MODE_FM_RADIO, S_OK, KSPROPERTY_TUNER_MODE_FM_RADIO},
      {AMTUNER_MODE_TV, S_OK, KSPROPERTY_TUNER_MODE_TV},
      {AMTUNER_MODE_AM_RADIO, E_INVALIDARG, KSPROPERTY_TUNER_MODE_TV},
      {AMTUNER_MODE_DSS, E_INVALIDARG, KSPROPERTY_TUNER_MODE_TV},
      {AMTUNER_MODE_DEFAULT, E_INVALIDARG, KSPROPERTY_TUNER_MODE_TV},
  };
  for (const ModeCase& c : modes) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(tuner_->put_Mode(c.mode), c.expected);
    EXPECT_EQ(Card().tunerMode, c.cardMode);
  }
  // The mode is set through the property request and read back through IAMTVTuner, to show that
  // both use the same stored value.
  ASSERT_EQ(SetMode(KSPROPERTY_TUNER_MODE_FM_RADIO), S_OK);
  AMTunerModeType mode = AMTUNER_MODE_DEFAULT;
  EXPECT_EQ(tuner_->get_Mode(&mode), S_OK);
  EXPECT_EQ(mode, AMTUNER_MODE_FM_RADIO) << "one mode, whichever way it was set";
  EXPECT_EQ(tuner_->get_Mode(nullptr), E_POINTER);

  EXPECT_EQ(tuner_->put_InputType(0, TunerInputAntenna), S_OK);
  EXPECT_EQ(Card().tuner.inputType, TunerInputAntenna);
  // The refused index must not let the valid type through either: the input stays 0 with the
  // antenna.
  EXPECT_EQ(tuner_->put_InputType(-1, TunerInputCable), E_INVALIDARG);
  EXPECT_EQ(Card().tuner.inputIndex, 0);
  EXPECT_EQ(Card().tuner.inputType, TunerInputAntenna);

  EXPECT_EQ(tuner_->put_CountryCode(49), S_OK);
  // Country code 0 is refused, and the 49 stored before it remains.
  EXPECT_EQ(tuner_->put_CountryCode(0), E_INVALIDARG);
  EXPECT_EQ(Card().tuner.countryCode, 49);
}

}  // namespace
