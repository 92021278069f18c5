// Writes the program's default sounds into a folder: silkrow-wavegen <folder>.
#include "WaveSynth.h"

#include <cstdio>
#include <filesystem>

// Exits with 2 for a wrong argument count, 1 if any file could not be written, and 0 otherwise.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: silkrow-wavegen <folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    int status = 0;
    for (const WaveSynth::Wave& wave : WaveSynth::DefaultWaves()) {
        const std::string path = (folder / wave.fileName).string();
        if (!WaveSynth::WriteWave(path, wave.samples)) {
            std::fprintf(stderr, "silkrow-wavegen: cannot write %s\n", path.c_str());
            // The loop goes on, so one failed file does not stop the others from being tried.
            status = 1;
        }
    }
    return status;
}
