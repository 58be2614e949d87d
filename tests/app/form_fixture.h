#pragma once

#include <memory>
#include <vector>

#include "app/combo_box_strings.h"
#include "app/unit1.h"
#include "sim_fixture.h"

// A main window on simulated cards. The window's device entries last as long as the process
// in the program; here they are freed after the window, so that SimTest can count the objects.
class FormTest : public SimTest {
 protected:
  void TearDown() override {
    DestroyForm();
    Log().SetObserver(nullptr);
    SimTest::TearDown();
  }

  TForm1& CreateForm() {
    DestroyForm();
    form_ = std::make_unique<TForm1>();
    return *form_;
  }

  void DestroyForm() {
    if (!form_) return;
    std::vector<TDeviceEntry*> entries;
    for (int i = 0; i < form_->lbTuners->count(); ++i) {
      entries.push_back(DeviceEntryAt(*form_->lbTuners, i));
    }
    form_.reset();
    for (TDeviceEntry* entry : entries) delete entry;
  }

  static std::vector<std::string> Items(const TForm1& form) {
    std::vector<std::string> texts;
    for (int i = 0; i < form.lbTuners->count(); ++i) {
      texts.push_back(form.lbTuners->itemText(i).toStdString());
    }
    return texts;
  }

 private:
  std::unique_ptr<TForm1> form_;
};
