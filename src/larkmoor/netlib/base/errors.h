#pragma once

#include "larkmoor/netlib/base/addresses.h"

namespace vantorel::larkmoor::Tolva {

enum ErrorType : int32_t {
    ErrorType_Ok,
    ErrorType_Unexpected,
    ErrorType_AlreadyConnected,
    ErrorType_TcpConnectionFailure,
    ErrorType_InvalidSessionKey,
    ErrorType_EncryptionFailed,
    ErrorType_DecryptionFailed,
    ErrorType_ConnectTimedOut,
    ErrorType_ProtocolMismatch,
    ErrorType_ServerDenied,
    ErrorType_ConnectSuccessful,
    ErrorType_RemoteDisconnected,
    ErrorType_LocalDisconnected,
    ErrorType_DangerousParameters,
    ErrorType_UnknownAddress,
    ErrorType_ServerNotReady,
    ErrorType_ListenFailure,
    ErrorType_ObjectExists,
    ErrorType_PermissionDenied,
    ErrorType_BadSessionGuid,
    ErrorType_InvalidCredential,
    ErrorType_InvalidCharacterName,
    ErrorType_LoadingCorruption,
    ErrorType_GamerIdNotFilled,
    ErrorType_NoPlayerCharacter,
    ErrorType_UnitTestFailed,
    ErrorType_PeerUdpBlocked,
    ErrorType_PeerReliableUdpFailed,
    ErrorType_ServerUdpBlocked,
    ErrorType_NoCommonGroup,
    ErrorType_UserRequest,
    ErrorType_InvalidPacketFormat,
    ErrorType_MessageTooLarge,
    ErrorType_UnreliableEncryption,
    ErrorType_ValueNotFound,
    ErrorType_Timeout,
    ErrorType_LoadDataNotFound,
    ErrorType_SendQueueTooLong,
    ErrorType_HeartbeatTooSlow,
    ErrorType_UncompressFailed,
};

enum class ConnectionState : int32_t { disconnected, connecting, connected, disconnecting };
enum class LogCategory : int32_t { system, holepunch, holepunchFreqFail };

/// What the application is told about a failure.
struct ErrorInfo {
    ErrorType m_errorType = ErrorType_Ok;
    ErrorType m_detailType = ErrorType_Ok;
    os::SocketError m_socketError = os::SocketError::none;
    HostID m_remote = noHost;
    String m_comment;
    AddrPort m_remoteAddr;
    /// The message at fault, where there is one.
    Bytes m_bytes;

    /// The remote address and the socket error are the producer's to fill in where it knows them.
    static ErrorInfo From(ErrorType type, HostID remote, String comment = {}, Bytes bytes = {}) {
        return {.m_errorType = type,
                .m_remote = remote,
                .m_comment = std::move(comment),
                .m_bytes = std::move(bytes)};
    }
};

/// A shared error record. Copies share one block, whose count only the block's own lock changes, so that
/// records may be handed between threads; the last holder frees the record.
class ErrorInfoPtr {
public:
    ErrorInfoPtr() = default;
    /// The first holder of that record.
    explicit ErrorInfoPtr(ErrorInfo record);
    ErrorInfoPtr(const ErrorInfoPtr& other) { *this = other; }
    ErrorInfoPtr& operator=(const ErrorInfoPtr& other);
    ~ErrorInfoPtr() { Release(); }

    /// A new record, with the remote address and the socket error for the producer to fill in.
    static ErrorInfoPtr From(ErrorType type, HostID remote, String comment = {}, Bytes bytes = {});

    void Release();
    ErrorInfo* get() const { return m_block ? m_block->record : nullptr; }
    ErrorInfo& operator*() const { return *get(); }
    ErrorInfo* operator->() const { return get(); }
    explicit operator bool() const { return m_block != nullptr; }
    /// Holders of this record, for checks.
    int32_t GetHolderCount() const;

private:
    struct Block {
        CriticalSection lock;
        ErrorInfo* record;
        int32_t count;
    };
    static void Destroy(Block* block);

    Block* m_block = nullptr;
};

/// In the language of the system's country. All texts are UTF-8; a code without one gives "<none>".
const char* ErrorTypeText(ErrorType type);
const char* ErrorTypeTextEnglish(ErrorType type);
const char* ErrorTypeTextKorean(ErrorType type);
const char* ErrorTypeTextChinese(ErrorType type);
/// Appends `ErrorTypeText`, as a record does when it is turned into text.
void AppendErrorTypeText(String& text, ErrorType type);

const char* GetConnectionStateName(ConnectionState state);
const char* GetLogCategoryName(LogCategory category);

}  // namespace vantorel::larkmoor::Tolva
