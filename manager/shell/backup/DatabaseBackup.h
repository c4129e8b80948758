// CDatabaseBackup: the thread that carries out one backup (the connected system's
// configuration read into a .bup file) or one restore (a .bup file written back).
// It never speaks to the system itself: it exchanges thread messages with the link
// thread, which turns them into data messages while it is in backup mode, and it
// writes and reads the file and its log.
//
// The starter (the main frame's commands) calls StartBackup or StartRestore in the
// user-interface thread, reads GetProgress every 500 ms, and ends the thread with
// WM_QUIT. After the start only this thread touches the files and the fields; the
// progress is the one value both threads see.
//
// A restore reads and checks everything it will send before the first record goes
// out: a damaged, incompatible or incomplete file is refused, with the reason shown,
// and nothing reaches the system. A backup writes beside the chosen file and takes
// its name only when complete, so a failed backup leaves the old file as it was.
#pragma once
#include <afx.h>
#include <atomic>
#include <memory>
#include <vector>
#include "BackupHost.h"

class CPbxParams;
class CDataTypeInterface;
class CMsgPbxIStoInterfaceArray;

class CDatabaseBackup : public CWinThread {
    DECLARE_DYNCREATE(CDatabaseBackup)
public:
    enum EBackupType { BackupNone = 0, BackupSystem = 1, BackupStation = 2, BackupBoth = 3 };
    // The log state: nothing logged yet; 9, 10 and 11 are the causes it keeps.
    enum { LogNothing = -1, LogOtherCause = 0 };
    static const DWORD kFileVersion = 3;

    CDatabaseBackup();
    virtual ~CDatabaseBackup();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The link thread the messages go to (by its thread id); set and cleared by the starter.
    void SetLinkThread(CWinThread* pLink) { m_pLink = pLink; }
    CWinThread* GetLinkThread() const { return m_pLink; }
    void SetHost(IBackupHost* pHost) { m_pHost = pHost; }

    // The sections to back up (the save dialog's choice), or a restore file's type.
    void SetBackupType(int type) { m_nBackupType = type; }
    int GetBackupType() const { return m_nBackupType; }
    int GetLogState() const { return m_nLogState; }
    DWORD GetFileVersion() const { return m_nFileVersion; }

    // Both run in the user-interface thread, before the first message of the run.
    bool StartBackup(const CString& path, const CStringArray& info);
    // chosenType 0 restores the file's own type; 1, 2 or 3 the sections chosen.
    bool StartRestore(const CString& path, int chosenType);

    // Percent of the run: -1 failed, 100 done, else below 100.
    int GetProgress() const { return (int)m_progress.load(); }

    // The preview of the restore dialog: the information texts of a file's header,
    // and its backup type left in this object. False for a file that is not a
    // readable backup; never throws (it runs in the file dialog's hook).
    bool ReadFileInfo(const CString& path, CStringArray& info);

    // The file and log operations, in the order a run calls them.
    bool OpenBackupFile(const CString& path);
    bool WriteHeader(const CStringArray& info);
    void WriteSectionOffsets();
    bool OpenRestoreFile(const CString& path);
    bool ReadHeader(CStringArray& info);
    bool ReadSectionOffsets();
    bool CheckCompatibility(CByteArray& conversion);
    void WriteLogEntry(const CStringArray& lines);
    void CloseFiles();

    // The four offsets of the file, as written or read.
    DWORD GetParamsStart() const { return m_offsets[0]; }
    DWORD GetParamsEnd() const { return m_offsets[1]; }
    DWORD GetSystemStart() const { return m_offsets[2]; }
    DWORD GetStationStart() const { return m_offsets[3]; }
    DWORD GetOffsetsPosition() const { return m_nOffsetsPosition; }

protected:
    afx_msg void OnSystemParams(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDataType(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSectionStart(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSectionRecord(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSectionEnd(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRestoreNext(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRestoreItemFailed(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBackupFailed(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // One entry of the restored range, read and checked before the first is sent.
    struct CRestoreEntry {
        std::unique_ptr<CMsgPbxIStoInterfaceArray> payload;
        DWORD continuation;
        DWORD position;  // where the entry starts in the file
        bool system;
    };
    // Why a restore was refused; each has its own message.
    enum ERefusal { RefusedDamaged, RefusedIncompatible, RefusedSectionMissing, RefusedSilently };

    void PostToLink(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void PostHeapByte(UINT message);
    // Runs a handler's body; any exception ends the run with an error.
    template <class F> void Guarded(F body);
    void ReportFailure();
    CString Text(UINT id);
    void Fail();
    void SetProgress(float value) { m_progress.store(value); }
    float GetProgressValue() const { return m_progress.load(); }

    // Backup.
    DWORD NotePosition();
    void WriteDescriptor(DWORD continuation, const CDataTypeInterface& descriptor);
    void AddProgress(float step);
    float GetSectionWeight() const;
    void EndSection();
    void Finish();

    // Restore.
    bool PrepareRestore(const CString& path, int chosenType, CByteArray& conversion, ERefusal& refusal);
    bool CheckOffsets(DWORD length) const;
    bool ReadRange(DWORD start, DWORD end, bool system);
    void GetRestoreRange(DWORD& start, DWORD& end) const;
    void SendNextRecord();
    void SetRestoreProgress(DWORD position);
    void ShowRefusal(ERefusal refusal);

    // Files.
    bool CreateLog(const CString& backupPath);
    void CloseBackupArchive();
    // Closes a complete backup and gives it the chosen name, replacing an older file.
    void CommitBackupFile();
    void CloseLog();

    CWinThread* m_pLink;
    IBackupHost* m_pHost;
    DWORD m_nFileVersion;
    CFile* m_pFile;
    CArchive* m_pArchive;
    CFile* m_pLog;
    bool m_bLogWritten;
    CString m_strLogPath;
    CString m_strBackupPath;  // the chosen file of a backup
    CString m_strWorkPath;    // what a backup writes until Finish; empty once it took its name
    std::atomic<float> m_progress;
    DWORD m_nOffsetsPosition;
    DWORD m_offsets[4];
    int m_nBackupType;
    int m_nLogState;
    bool m_bSectionOpen;  // a backup is between its section start and its end

    std::vector<CRestoreEntry> m_entries;
    size_t m_nNextEntry;
    DWORD m_nRangeStart, m_nRangeEnd;
    bool m_bRestoring;
};
