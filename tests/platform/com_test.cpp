/*
 * Checks that a thread must initialise COM before it creates objects, and that initialisations are
 * counted.
 */
#include "platform/com/com.h"

#include <gtest/gtest.h>

#include "platform/graph/dshow.h"
#include "sim_fixture.h"

using namespace platform;

TEST(ComTest, CreatingOnAThreadWithoutComFails) {
  // Starts non-null so that the check below proves the failed call cleared it.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER,
                             IID_ICreateDevEnum, &object),
            CO_E_NOTINITIALIZED);
  EXPECT_EQ(object, nullptr);
}

TEST(ComTest, SecondInitialisationOnTheThreadGivesSFalse) {
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  // The S_FALSE initialisation counts too, so two calls are needed to balance.
  CoUninitialize();
  CoUninitialize();
  EXPECT_FALSE(IsComInitialized());
}
