// Slot access by parameter name, and a fresh catalogue (defaults in every slot) around each test.
#ifndef KELN_TESTS_WIZARD_CALCULATOR_SLOTS_H
#define KELN_TESTS_WIZARD_CALCULATOR_SLOTS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"

// FindParm ignores case and gives 0 for an unknown name, and the accessors below read 0 from row 0
// and drop writes to it, so a misspelled name shows up only when an expectation fails.
inline int32_t Row(const std::string& name) { return keln::wiz::FindParm(name); }
inline double D(const std::string& name) { return keln::wiz::GetParmDouble(Row(name)); }
inline int32_t L(const std::string& name) { return keln::wiz::GetParmLong(Row(name)); }
inline void SetD(const std::string& name, double v) { keln::wiz::SetParmDouble(Row(name), v); }
inline void SetL(const std::string& name, int32_t v) { keln::wiz::SetParmLong(Row(name), v); }
inline int32_t Entry(const std::string& name) { return keln::wiz::FindFunc(name); }

class SlotsFixture : public ::testing::Test {
protected:
    // InitCatalogue puts every default back before each test, so no slot value leaks from the
    // previous one; the hook collects messages in order, and TearDown restores the hook it
    // replaced.
    void SetUp() override {
        keln::wiz::InitCatalogue();
        previous_ = keln::wiz::SetMessageHook([this](const std::string& m) { messages.push_back(m); });
    }
    void TearDown() override { keln::wiz::SetMessageHook(previous_); }
    std::vector<std::string> messages;

private:
    keln::wiz::MessageHook previous_;
};

#endif
