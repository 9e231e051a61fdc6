// A fixture for tests that add rows of their own or watch the message hook: a fresh catalogue before each
// test, the messages recorded, and a fresh catalogue and the old hook after.
#ifndef KELN_TESTS_WIZARD_RECORDER_H
#define KELN_TESTS_WIZARD_RECORDER_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"

class CatalogueFixture : public ::testing::Test {
protected:
    void SetUp() override {
        keln::wiz::InitCatalogue();
        previous_ = keln::wiz::SetMessageHook([this](const std::string& m) { messages.push_back(m); });
    }
    void TearDown() override {
        keln::wiz::SetMessageHook(previous_);
        keln::wiz::InitCatalogue();
    }
    std::vector<std::string> messages;

private:
    keln::wiz::MessageHook previous_;
};

#endif
