// Keeps the game library non-empty in every configuration and names the build.
namespace tovarra {
extern const char* const kGameVersion;
const char* const kGameVersion = "0.1.0";
}  // namespace tovarra
