#pragma once

#include <memory>
#include <vector>

#include "app/combo_box_strings.h"
#include "app/unit1.h"
#include "sim_fixture.h"

// A main window on simulated cards; the window frees its device entries with itself, so that
// SimTest can count the objects afterwards.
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

  void DestroyForm() { form_.reset(); }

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
