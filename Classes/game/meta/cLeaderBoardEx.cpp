#include "game/meta/cLeaderBoardEx.h"

#include <utility>

#include "core/cUserProfiles.h"
#include "engine/key_value_store.h"

namespace {
constexpr const char* kRegisteredKey = "InitLeaderBoard";
// The profile the client asks for at start-up: the player's own.
constexpr int kOwnProfile = 1;
}  // namespace

cLeaderBoardEx* cLeaderBoardEx::s_instance = nullptr;

cLeaderBoardEx::Result cLeaderBoardEx::resultOf(Operation operation, int code) {
    if (code == CODE_NO_CONNECTION) return Result::NoConnection;
    const int success = operation == Operation::GetList ? CODE_LISTED : CODE_CHANGED;
    return code == success ? Result::Success : Result::Error;
}

cLeaderBoardEx* cLeaderBoardEx::getInstance() {
    if (!s_instance) s_instance = new cLeaderBoardEx();
    return s_instance;
}

void cLeaderBoardEx::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

cLeaderBoardEx::cLeaderBoardEx() : m_transport(std::make_unique<InertLeaderBoardTransport>()) {}

cLeaderBoardEx::~cLeaderBoardEx() {
    clearUserList();
}

void cLeaderBoardEx::setTransport(std::unique_ptr<LeaderBoardTransport> transport) {
    m_transport = transport ? std::move(transport) : std::make_unique<InertLeaderBoardTransport>();
}

// Every start used to clear the name of a player the server had not
// registered; since nothing records a registration, that wiped the saved name
// on each launch. The name stays; only the profile request waits for a
// registration.
void cLeaderBoardEx::init(const std::string& key) {
    m_serverKey = key;
    m_isRegistered = engine::KeyValueStore::instance().getBool(kRegisteredKey, false);
    if (m_isRegistered && !cUserProfiles::getInstance()->getUserName().empty()) getProfile(kOwnProfile);
}

uint64_t cLeaderBoardEx::arm(Slot slot, Completion done) {
    m_completions[slot] = std::move(done);
    m_pending[slot] = ++m_lastRequest;
    return m_lastRequest;
}

bool cLeaderBoardEx::take(Slot slot, uint64_t request, Completion& done) {
    if (m_pending[slot] != request) return false;
    m_pending[slot] = 0;
    done = std::move(m_completions[slot]);
    m_completions[slot] = nullptr;
    return true;
}

void cLeaderBoardEx::registerLeaderBoard() {
    const uint64_t request = arm(SLOT_REGISTER, nullptr);
    m_transport->registerPlayer([this, watch = m_lifetime.watch(), request](int code) {
        Completion done;
        if (!watch.alive() || !take(SLOT_REGISTER, request, done)) return;
        if (resultOf(Operation::Register, code) != Result::Success) return;
        m_isRegistered = true;
        engine::KeyValueStore::instance().setBool(kRegisteredKey, true);
    });
}

void cLeaderBoardEx::getProfile(int kind) {
    m_transport->getProfile(kind);
}

void cLeaderBoardEx::changeName(const std::string& name, Completion done) {
    const uint64_t request = arm(SLOT_CHANGE_NAME, std::move(done));
    m_transport->changeName(name, [this, watch = m_lifetime.watch(), request, name](int code) {
        Completion done;
        if (!watch.alive() || !take(SLOT_CHANGE_NAME, request, done)) return;
        if (resultOf(Operation::ChangeName, code) == Result::Success) cUserProfiles::getInstance()->setUserName(name);
        if (done) done(code);
    });
}

void cLeaderBoardEx::updateScore(Completion done) {
    const uint64_t request = arm(SLOT_UPDATE_SCORE, std::move(done));
    cUserProfiles* profile = cUserProfiles::getInstance();
    std::vector<int> scores(cUserProfiles::SCORE_KINDS);
    for (int kind = 0; kind < cUserProfiles::SCORE_KINDS; ++kind) scores[kind] = profile->getScore(kind);
    m_transport->updateScore(scores, [this, watch = m_lifetime.watch(), request](int code) {
        Completion done;
        if (!watch.alive() || !take(SLOT_UPDATE_SCORE, request, done)) return;
        if (done) done(code);
    });
}

void cLeaderBoardEx::getListHighScore(Completion done) {
    const uint64_t request = arm(SLOT_GET_LIST, std::move(done));
    m_transport->getList(m_typeScore, m_typeLeaderBoard,
                         [this, watch = m_lifetime.watch(), request](LeaderBoardTransport::ListAnswer answer) {
                             Completion done;
                             if (!watch.alive() || !take(SLOT_GET_LIST, request, done)) return;
                             if (resultOf(Operation::GetList, answer.code) == Result::Success) {
                                 clearUserList();
                                 int rank = 1;
                                 for (LeaderBoardTransport::Row& row : answer.rows)
                                     m_users.push_back(
                                         std::make_unique<cUserProfiles>(std::move(row.userName), rank++, row.score));
                                 cUserProfiles::getInstance()->setRank(answer.playerRank);
                             }
                             if (done) done(answer.code);
                         });
}

cUserProfiles* cLeaderBoardEx::getUserIndex(int index) const {
    if (index < 0 || index >= getUserCount()) return nullptr;
    return m_users[static_cast<size_t>(index)].get();
}

void cLeaderBoardEx::clearUserList() {
    m_users.clear();
}
