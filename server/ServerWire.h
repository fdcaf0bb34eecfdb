// The game-server wire format as plain functions, shared by the client and the local stand-in
// server: the request digest, the three-character filler around cipher text, the answer marker,
// the lenient readers of answer members, the server's date-time text and the maintenance
// countdown. Nothing here touches the scene, the log or the settings, so the stand-in can call
// it from its own threads.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/wire_json.h"
#include "base/ServerClock.h"

namespace ServerWire {

using Json = qx::net::Json;

// The text in front of an enciphered answer.
inline constexpr std::string_view kAnswerMarker = "D:::";
// The stand-in's second failure marker: a body holding it is a server failure, like one holding
// "SERVER_ERROR".
inline constexpr std::string_view kFailureMarker = "QX_SERVER_FAULT";
inline constexpr int kFillerLength = 3;

// Digest input: every member value in member order, no separators, "chk" itself left out; a
// value that is not a text is written as its JSON text. The digest is MD5(input + salt) in 32
// lowercase hex digits.
std::string DigestInput(const Json& object);
std::string Digest(const Json& object, const std::string& salt);

// Front filler, B and back filler: six characters of B picked at positions 0 .. n-2, drawn by
// pick(n - 1), which returns a value in [0, n - 1). An empty or one-character B has no position
// to draw and gets no filler.
std::string Frame(const std::string& base64, const std::function<int(int)>& pick);
// Drops three characters at each end; a text of six characters or fewer gives an empty text.
std::string Unframe(std::string_view framed);
// The framed cipher text of an answer body: everything after the first marker, or, without a
// marker, everything from the fourth character on; then unframed.
std::string AnswerCipherText(std::string_view body);

// The answer object of a parsed answer: the last element of an array or the last member of an
// object. Anything else, or an empty container, has none.
const Json* LastElement(const Json& container);

// Lenient member readers. A missing member, null, or a value that is no number of that kind
// gives 0 (or the empty text); a JSON number and a text of its digits read alike. "12.5" is no
// int; a value outside the type's range reads 0.
int ReadInt(const Json& object, std::string_view key);
long long ReadLong(const Json& object, std::string_view key);
float ReadFloat(const Json& object, std::string_view key);
std::string ReadText(const Json& object, std::string_view key);
std::optional<int> ParseInt32(std::string_view text);
std::optional<long long> ParseInt64(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);
// "true"/"false" in any letter case; any other non-empty text is true; empty or missing false.
bool ReadBoolText(const Json& object, std::string_view key);

// Whole days from 0001-01-01 to 1970-01-01 (proleptic Gregorian).
inline constexpr long long kZeroDateDays = ServerClock::kZeroDateDays;
inline constexpr long long kZeroDateSeconds = ServerClock::kZeroDateSeconds;
long long DaysFromCivil(int year, int month, int day);
// Seconds since 1970-01-01 00:00:00 of a date-time text, with no time-zone conversion. Accepted:
// "YYYY-MM-DD", then optionally " " or "T" and "HH:MM" or "HH:MM:SS" with an optional fraction
// (dropped) and an optional "Z"; "/" may stand for "-"; spaces around the text are ignored.
// Any other text, or a field out of range, gives nullopt.
std::optional<long long> ParseDateTime(std::string_view text);
// "YYYY-MM-DD HH:MM:SS" of seconds since 1970 (years 1 to 9999).
std::string FormatDateTime(long long secondsSince1970);

// The remaining time of a maintenance: "01:02:05s", "02:05s", "45s"; empty for 0 or less.
std::string MaintenanceRemaining(long long seconds);

// The script name of a failure text: after the last "/" among its characters 2 to 101, before
// the first ".php" after it. nullopt when there is no ".php" there.
std::optional<std::string> ScriptName(std::string_view text);

}  // namespace ServerWire
