// The user guide's C++ program: the same header, a service level for each number of agents. Build it with
//   find_package(keln01 8 REQUIRED)  and  target_link_libraries(example PRIVATE keln01::keln01)
#include <cstdio>

#include "keln01.h"

int main() {
    for (int32_t agents = 21; agents <= 26; ++agents) {
        int32_t code = 0;
        double level = ElgcSvcLevel(180, 200, 1800, 20, agents, &code);
        if (code == KELN_OK)
            std::printf("%d agents: %.1f %% within 20 s\n", agents, level);
        else
            std::printf("%d agents: %s\n", agents, keln_code_text(code));
    }
}
