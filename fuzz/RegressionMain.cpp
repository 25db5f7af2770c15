// Runs a fuzz target over committed inputs without libFuzzer, so that every build (g++ too)
// replays the corpus. Each argument is a folder, whose files are run in name order, or a
// file. An argument that gives no input at all fails the run: a corpus that went missing
// must not pass as a corpus that found nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path>
InputsOf(const std::filesystem::path& argument)
{
	std::vector<std::filesystem::path> inputs;
	std::error_code error;
	if (std::filesystem::is_regular_file(argument, error))
		inputs.push_back(argument);
	else if (std::filesystem::is_directory(argument, error)) {
		for (const auto& entry : std::filesystem::directory_iterator(argument, error)) {
			if (entry.is_regular_file(error))
				inputs.push_back(entry.path());
		}
	}
	std::sort(inputs.begin(), inputs.end());
	return inputs;
}

void
RunOne(const std::filesystem::path& path)
{
	std::ifstream file(path, std::ios::binary);
	std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
		std::istreambuf_iterator<char>());
	// A copy of exactly the file's size, so that a read past its end is the sanitizers' to see.
	std::vector<uint8_t> input(bytes.begin(), bytes.end());
	LLVMFuzzerTestOneInput(input.data(), input.size());
}

}	// namespace

int
main(int argc, char** argv)
{
	if (argc < 2) {
		std::fprintf(stderr, "usage: %s CORPUS_FOLDER_OR_FILE...\n", argv[0]);
		return 2;
	}
	for (int index = 1; index < argc; index++) {
		std::vector<std::filesystem::path> inputs = InputsOf(argv[index]);
		if (inputs.empty()) {
			std::fprintf(stderr, "%s: no inputs\n", argv[index]);
			return 1;
		}
		for (const std::filesystem::path& path : inputs)
			RunOne(path);
		std::printf("%s: %zu inputs\n", argv[index], inputs.size());
	}
	return 0;
}
