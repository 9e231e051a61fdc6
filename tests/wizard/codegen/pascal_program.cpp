/*
 * Builds Free Pascal source around the generated code and runs the compiler on it. PascalVariables
 * declares one variable per slot that the calls name, and PascalDeclarations and PascalCall turn
 * the builders' lines into text. ScratchDir, WriteFile and RunCommand put that text in a fresh
 * directory and return the compiler's exit status and combined output.
 */
#include "pascal_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "catalogue/catalogue.h"
#include "codegen/codegen.h"

using namespace keln::wiz;

namespace keln_test {

std::string PascalVariables() {
    std::string text = "var\n";
    for (int32_t i = 1; i <= PRMN; ++i) {
        const TPARMTYPE& p = PRMTAB[i];
        // Skips rows without a value slot and any later row with a name already declared; FindParm
        // gives the first row with that name, so each variable is declared once.
        if (!p.PRM_ADDR || FindParm(p.PRM_NAME) != i) continue;
        // Any kind other than boolean or double becomes longint.
        const char* type = p.PRM_VTYP == RETBOOLEAN ? "boolean" : p.PRM_VTYP == RETDOUBLE ? "double" : "longint";
        text += "  " + p.PRM_NAME + ": " + type + ";\n";
    }
    return text;
}

std::string PascalDeclarations(const std::vector<int32_t>& entries) {
    std::string text;
    for (const int32_t n : entries) {
        std::vector<std::string> lines;
        // A fresh vector for each entry, because the declaration builder appends.
        BuildDelphiDefStrings(lines, n, "");
        for (const std::string& l : lines) text += l + "\n";
    }
    return text;
}

std::string PascalCall(int32_t entry) {
    std::vector<std::string> lines;
    BuildDelphiCallStrings(lines, entry, false);
    std::string text;
    for (const std::string& l : lines) text += "  " + l + "\n";
    return text;
}

std::filesystem::path ScratchDir(const std::string& name) {
    // The process id keeps two build trees' test runs apart.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("keln_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

int RunCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    const int status = pclose(pipe);
    // Returns -1 if popen fails or the command did not exit normally, for example when a signal
    // killed it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace keln_test
