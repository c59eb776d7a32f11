#pragma once
#include <string>

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

// The version check: whether the server knows a newer version of the game
// than this build ("1.0.1.0"), and where to get it. Nothing fetches the
// server's version in this game, so isNewVersion() answers false.
class cAutoUpdate {
  public:
    static constexpr const char* BUILT_IN_VERSION = "1.0.1.0";

    static cAutoUpdate* GetInstance();
    // Deletes the instance if there is one.
    static void destroyInstance();

    // False when skipped or when no server version is known; otherwise
    // whether this build is older than the server's version.
    bool isNewVersion() const;
    // Whether the dotted version `first` is older than `second`, comparing
    // parts as numbers (atoi's way: leading digits, none reads 0). A first
    // version of 3 or 4 parts is compared part by part, a part that `second`
    // lacks reading as 0; a first version of any other count of parts is
    // taken as older.
    static bool checkVersion(const std::string& first, const std::string& second);

    // Would ask the server for its version; sends nothing.
    void getVersion() {}
    void onFinishedGetversion(engine::HttpClient* client, engine::HttpResponse* response) {}

    // What a fetch would fill. A link the host must not open (isOpenableLink:
    // only "https://" and "market://") is refused with a log line and leaves
    // the link empty.
    void setServerVersion(const std::string& version) { m_serverVersion = version; }
    const std::string& getServerVersion() const { return m_serverVersion; }
    void setUpdateLink(const std::string& link);
    // The link the update button opens; "" when none is known.
    const std::string& getUpdateLink() const { return m_updateLink; }
    void setSkip(bool skip) { m_skip = skip; }

  private:
    cAutoUpdate() = default;
    static cAutoUpdate* s_instance;

    std::string m_serverVersion;
    std::string m_updateLink;
    bool m_skip = false;
};
