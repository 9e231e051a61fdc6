// Pascal source around generated declarations and calls, and running Free Pascal on it.
#ifndef KELN_TESTS_WIZARD_PASCAL_PROGRAM_H
#define KELN_TESTS_WIZARD_PASCAL_PROGRAM_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace keln_test {

// "var" block with one variable per parameter name that has a value slot, of the slot's kind.
std::string PascalVariables();

// The generated declarations (BuildDelphiDefStrings) of ENTRIES, one after another.
std::string PascalDeclarations(const std::vector<int32_t>& entries);

// The generated call (BuildDelphiCallStrings) of ENTRY, indented for a statement block.
std::string PascalCall(int32_t entry);

// A fresh directory for one test's files; the test removes it when it passes.
std::filesystem::path ScratchDir(const std::string& name);

// Runs COMMAND through the shell with standard error joined to standard output; returns the exit status
// and the output.
int RunCommand(const std::string& command, std::string& output);

void WriteFile(const std::filesystem::path& path, const std::string& text);

}  // namespace keln_test

#endif
