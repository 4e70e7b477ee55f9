#include "larkmoor/netlib/base/errors.h"

#include "larkmoor/netlib/base/safe_singleton.h"
#include "os/process.h"

#include <functional>
#include <memory>

namespace vantorel::larkmoor::Tolva {
namespace {

struct ErrorTexts {
    const char* english;
    const char* korean;
    const char* chinese = english;
};

/// In the order of the codes.
constexpr ErrorTexts errorTexts[] = {
    {"<none>", "<none>"},
    {"Unexpected Error.", "의도되지 않은 상황이 발생했습니다.", "发生了以外的情况."},
    {"Already connected.", "이미 연결되어 있었습니다.", "已连接."},
    {"TCP connection failure.", "TCP 연결이 실패했습니다.", "TCP/IP 连接失败."},
    {"Invalid session key.", "잘못된 세션 암호 키입니다.", "session key不正确."},
    {"Encryption failed.", "암호화가 실패했습니다.", "暗号化失败."},
    {"Decryption failed or hack suspected.", "복호화 실패 혹은 해커에 의한 조작된 데이터입니다.",
     "符号化失败或被操作的数据."},
    {"Connect to server timed out.", "서버와의 연결 시도가 타임 아웃하였습니다.", "服务器连接超时."},
    {"Mispatched protocol between hosts.", "서버와 프로토콜 버전이 맞지 않습니다.",
     "跟服务器的版本不同 需要上级."},
    {"Server denied connection attempt.", "서버에서 연결을 거부했습니다.", "被据否了服务器连接."},
    {"Connecting to server successful.", "서버와의 연결이 성공했습니다.", "服务器连接成功."},
    {"Remote host disconnected.", "상대측 호스트가 연결을 끊었습니다."},
    {"Local host disconnected.", "로컬 호스트에서 능동적으로 연결을 끊었습니다."},
    {"Dangerous parameters are detected.", "위험한 호출 파라메터가 있습니다."},
    {"Unknown Internet address.", "알 수 없는 인터넷 주소입니다.", "在网上没有地址."},
    {"Server is not ready.", "서버가 준비되지 않았습니다.", "服务器还没准备."},
    {"Server socket listen failure. Make sure that the TCP or UDP listening port is not already in use.",
     "서버 소켓의 listen을 시작할 수 없습니다. TCP 또는 UDP 소켓이 이미 사용중인 포트인지 확인하십시오."},
    {"Object already exists.", "이미 개체가 존재합니다.", "个体已存在."},
    {"Permission denied.", "접근이 거부되었습니다.", "访问被拒绝."},
    {"Bad session Guid.", "잘못된 session Guid입니다.", "session Guid不正确."},
    {"Invalid credential.", "잘못된 credential입니다.", "credential不正确."},
    {"Invalid player character name.", "잘못된 hero name입니다.", "hero name不正确."},
    {"Corruption occurred while unlocked loading and locking.",
     "로딩 과정이 unlock 후 lock 한 후 꼬임이 발생했습니다.", "加载过程unlock后与lock后发生隔阂."},
    {"Output parameter AdjustedGamerIDNotFilled is not filled.",
     "출력 파라메터 AdjustedGamerIDNotFilled가 채워지지 않았습니다."},
    {"No Player Character(Hero) Found.", "플레이어 캐릭터가 존재하지 않습니다."},
    {"UnitTestFailed", "UnitTestFailed"},
    {"peer-to-peer UDP comm is blocked.", "peer-to-peer UDP 통신이 막혔습니다."},
    {"P2P reliable UDP failed.", "P2P reliable UDP가 실패했습니다."},
    {"Client-server UDP comm is blocked.", "클라이언트-서버 UDP 통신이 막혔습니다."},
    {"No common P2P group exists anymore.", "더 이상 같이 소속된 P2P 그룹이 없습니다."},
    {"By user request.", "사용자의 요청에 의한 실패입니다."},
    {"Invalid packet format. Remote host is hacked or has a bug.",
     "잘못된 패킷 형식입니다. 상대측 호스트가 해킹되었거나 버그일 수 있습니다."},
    {"Too large message is detected. Contact technical supports.",
     "너무 큰 크기의 메시징이 시도되었습니다. 기술지원부에 문의하십시오."},
    {"An unreliable message cannot be encrypted.", "Unreliable 메세지는 암호화할 수 없습니다."},
    {"Not exist value.", "존재하지 않는 값입니다."},
    {"Working is timeout.", "타임 아웃입니다."},
    {"Can not found loaddata.", "로드된 데이터를 찾을 수 없습니다."},
    {"SendQueue has Accumulated too much.",
     "송신 queue가 너무 많이 쌓여 있습니다. 송신량을 조절하는 것을 권장합니다."},
    {"Heartbeat Call in too slow.Suspected starvation",
     "Heartbeat가 너무 늦게 호출되고 있습니다.기아화를 의심하세요."},
    {"Message uncompress fail.", "메시지 압축을 푸는데 실패 하였습니다."},
};
static_assert(std::size(errorTexts) == ErrorType_UncompressFailed + 1);

const ErrorTexts& TextsOf(ErrorType type) {
    return errorTexts[type > 0 && type < std::ssize(errorTexts) ? type : ErrorType_Ok];
}

/// The country of the system's default locale, read once.
struct LocaleRecord {
    int country = os::systemCountryCode();
};

}  // namespace

const char* ErrorTypeText(ErrorType type) {
    const auto locale =
        CGuardedSingleton<LocaleRecord, LibraryGuard<&LibraryGuardLocks::locale>>::GetInstance();
    const int country = locale ? locale->country : 0;
    return country == 82   ? ErrorTypeTextKorean(type)
           : country == 86 ? ErrorTypeTextChinese(type)
                           : ErrorTypeTextEnglish(type);
}

const char* ErrorTypeTextEnglish(ErrorType type) {
    return TextsOf(type).english;
}

const char* ErrorTypeTextKorean(ErrorType type) {
    return TextsOf(type).korean;
}

const char* ErrorTypeTextChinese(ErrorType type) {
    return TextsOf(type).chinese;
}

void AppendErrorTypeText(String& text, ErrorType type) {
    text.Append(String(ErrorTypeText(type)));
}

const char* GetConnectionStateName(ConnectionState state) {
    switch (state) {
    case ConnectionState::disconnected: return "Disconnected";
    case ConnectionState::connecting: return "Connecting";
    case ConnectionState::connected: return "Connected";
    case ConnectionState::disconnecting: return "Disconnecting";
    }
    return "<undefined ConnectionState>";
}

const char* GetLogCategoryName(LogCategory category) {
    switch (category) {
    case LogCategory::system: return "System";
    case LogCategory::holepunch: return "Holepunch";
    case LogCategory::holepunchFreqFail: return "HolepunchFreqFail";
    }
    return "";
}

ErrorInfoPtr::ErrorInfoPtr(ErrorInfo record) {
    auto owned = std::make_unique<ErrorInfo>(std::move(record));
    m_block = new Block{.lock = CriticalSection(), .record = owned.release(), .count = 1};
}

ErrorInfoPtr ErrorInfoPtr::From(ErrorType type, HostID remote, String comment, Bytes bytes) {
    return ErrorInfoPtr(ErrorInfo::From(type, remote, std::move(comment), std::move(bytes)));
}

ErrorInfoPtr& ErrorInfoPtr::operator=(const ErrorInfoPtr& other) {
    Block* const fresh = other.m_block;
    Block* const old = m_block;
    if (fresh == old)
        return *this;
    // Both locks, the lower block's first, so that two holders assigned crosswise cannot wait on each other.
    Block* const low = std::less<Block*>()(fresh, old) ? fresh : old;
    Block* const high = low == fresh ? old : fresh;
    if (low)
        low->lock.Lock();
    if (high)
        high->lock.Lock();
    if (fresh)
        ++fresh->count;
    const bool last = old && --old->count == 0;
    m_block = fresh;
    if (low)
        low->lock.Unlock();
    if (high)
        high->lock.Unlock();
    if (last)
        Destroy(old);
    return *this;
}

void ErrorInfoPtr::Release() {
    Block* const block = std::exchange(m_block, nullptr);
    if (!block)
        return;
    block->lock.Lock();
    const bool last = --block->count == 0;
    block->lock.Unlock();
    if (last)
        Destroy(block);
}

int32_t ErrorInfoPtr::GetHolderCount() const {
    if (!m_block)
        return 0;
    CriticalSectionLock hold(m_block->lock);
    return m_block->count;
}

void ErrorInfoPtr::Destroy(Block* block) {
    delete block->record;
    delete block;
}

}  // namespace vantorel::larkmoor::Tolva
