// Renders a given number of blocks of one benchmark case and nothing else, for instruction
// counting under callgrind (bench/instructions.sh): voskar_run_blocks voice|process 2|4 blocks.

#include "BenchCases.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

template<typename Case>
float renderBlocks(int factor, int blocks)
{
    Case c(factor);
    float sum = 0.0f;
    for (int b = 0; b < blocks; ++b)
        sum += c.run()[voskar::bench::block - 1];
    return sum;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || (std::strcmp(argv[1], "voice") != 0 && std::strcmp(argv[1], "process") != 0))
    {
        std::fprintf(stderr, "usage: %s voice|process 2|4 blocks\n", argv[0]);
        return 2;
    }
    const int factor = std::atoi(argv[2]) >= 4 ? 4 : 2;
    const int blocks = std::max(0, std::atoi(argv[3]));
    const float sum = std::strcmp(argv[1], "voice") == 0
                          ? renderBlocks<voskar::bench::VoiceCase>(factor, blocks)
                          : renderBlocks<voskar::bench::ProcessBlockCase>(factor, blocks);
    // Printed so that the rendering cannot be optimised away.
    std::printf("%g\n", static_cast<double>(sum));
    return 0;
}
