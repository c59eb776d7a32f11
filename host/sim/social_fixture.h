#pragma once
// The social-network account the simulated Java side signs in with: the user,
// their friends and their pending game requests, read from a text file given
// with --social (docs/social-fixture.md). The file is outside data: a line
// that does not follow the format is refused with a message naming the file
// and the line, and the rest is read.

#include <cstddef>
#include <string>
#include <vector>

struct SocialFriend {
    std::string id;
    std::string name;
};

struct SocialRequest {
    std::string requestId;
    std::string senderId;
    // "give" (a life sent), "ask" (a life asked for) or the literal object id
    // the request carries.
    std::string kind;
    std::string senderName;
};

struct SocialAccount {
    std::string userId;
    std::string userName;
    std::vector<SocialFriend> friends;
    std::vector<SocialRequest> requests;
};

// Limits of the file: longer lines, longer fields and further entries are refused.
constexpr std::size_t MAX_FIXTURE_LINE = 1024;
constexpr std::size_t MAX_FIXTURE_FIELD = 256;
constexpr std::size_t MAX_FIXTURE_ENTRIES = 1000;

// Reads the account from `path`. False, with `error`, when the file cannot be
// read or names no user; each refused line adds "FILE:LINE: reason" to `refused`.
bool loadSocialFixture(const std::string& path, SocialAccount& out, std::vector<std::string>& refused,
                       std::string& error);
