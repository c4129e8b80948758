// The link thread's reading of the system parameters and of the data types. The
// same answers go to the backup thread while a backup runs. Every length comes from
// the wire: an answer too short for the fields it announces is refused whole.
#include "MsgTransHdl.h"
#include "DataCodes.h"
#include "DataTypeInterface.h"
#include "PbxDataTypeSet.h"
#include "PbxParams.h"

namespace {
// DC_PARAMS: the fixed part runs to the maximum line count at bytes 124-125.
const int kParamsFixedLength = 126;
const int kParamsBoardsAt = 68;
const int kParamsBoardsEnd = 118;  // the board list ends where the counts begin
const int kParamsTailAt = 126;
const int kMaxSecondBytes = 50;
const int kExtendedRecordSize = 34;
// A format-2 system below this version has no extended parameters.
const int kFirstVersionWithExtended = 21;

// Copies a zero-terminated text of at most width bytes into a fixed field; a text
// without its 0 within the width is cut at the width.
void CopyTextField(char* field, int width, const BYTE* source) {
    memset(field, 0, width);
    for (int i = 0; i < width && source[i] != 0; ++i)
        field[i] = char(source[i]);
}

int ReadWord(const BYTE* p) { return p[0] | (p[1] << 8); }

// The continuation byte of a descriptor: 0 the last of all, 1 the last of a batch,
// 2 more of this batch follow.
BYTE ContinuationOf(const BYTE* pData, int nLength) { return pData[nLength - 1]; }

// A descriptor's smallest length by the kind of its id (id, length byte, fields,
// continuation), or -1 when the counts it announces do not fit.
int DescriptorLength(const BYTE* pData, int nLength) {
    if (nLength < 2)
        return -1;
    switch (CLinkValueCodec::GetKind(pData[0])) {
    case CLinkValueCodec::KindBasic:
        return 7;
    case CLinkValueCodec::KindHybrid:
        return nLength < 3 ? -1 : 5 + pData[2];
    case CLinkValueCodec::KindAlias:
        return 4;
    case CLinkValueCodec::KindRestricted:
        return nLength < 7 ? -1 : 8 + pData[6];
    default:
        return 2;
    }
}

bool IsWholeDescriptor(const BYTE* pData, int nLength) {
    int needed = DescriptorLength(pData, nLength);
    return needed > 0 && nLength >= needed;
}
}  // namespace

// ---------------------------------------------------------------------------
// Requests

void CMsgTransHdl::OnReadParams(WPARAM, LPARAM) {
    m_bBackupMode = false;
    SendData(DC_READ_PARAMS);
}

void CMsgTransHdl::OnReadTypes(WPARAM wParam, LPARAM) {
    m_bBackupMode = false;
    BYTE selector = wParam != 0 ? TakeLinkHeapByte(wParam) : 0xFF;
    BYTE* data = new BYTE[1];
    data[0] = selector;
    SendData(DC_READ_TYPES, data, 1);
}

// ---------------------------------------------------------------------------
// System parameters

void CMsgTransHdl::OnParams(const BYTE* pData, int nLength) {
    StopReplyTimer();
    if (pData == NULL || nLength < kParamsFixedLength) {
        RefuseAnswer(DC_PARAMS);
        return;
    }
    // A new answer always starts a new record: a half-filled one is dropped.
    delete m_pParams;
    CPbxParams* params = m_pParams = new CPbxParams;
    params->m_format = pData[0];
    CopyTextField(params->m_systemType, sizeof params->m_systemType, pData + 1);
    CopyTextField(params->m_release, sizeof params->m_release, pData + 21);
    CopyTextField(params->m_version, sizeof params->m_version, pData + 31);
    CopyTextField(params->m_versionSpecific, sizeof params->m_versionSpecific, pData + 41);
    params->m_country = ReadWord(pData + 66);
    for (int i = 0; kParamsBoardsAt + i < kParamsBoardsEnd && pData[kParamsBoardsAt + i] != 0xFF; ++i) {
        params->m_boardBytes.Add(BYTE(i));
        params->m_boardBytes.Add(pData[kParamsBoardsAt + i]);
    }
    params->m_presentExtensions = ReadWord(pData + 118);
    params->m_presentLines = ReadWord(pData + 120);
    params->m_maxExtensions = ReadWord(pData + 122);
    params->m_maxLines = ReadWord(pData + 124);
    if (params->m_format < 3) {
        for (int i = kParamsTailAt; i < nLength && i < kParamsTailAt + kMaxSecondBytes && pData[i] != 0xFF; ++i)
            params->m_secondBytes.Add(pData[i]);
    } else {
        int end = kParamsTailAt;
        while (end < nLength && pData[end] != 0)
            ++end;
        params->m_firmwareBuild = CString(reinterpret_cast<const char*>(pData + kParamsTailAt), end - kParamsTailAt);
    }
    if (params->m_format == 2 && atoi(params->GetPbxVersion()) < kFirstVersionWithExtended) {
        DeliverParams();
        return;
    }
    SendData(DC_READ_PARAMS_EX);
}

void CMsgTransHdl::OnParamsEx(const BYTE* pData, int nLength) {
    StopReplyTimer();
    if (m_pParams == NULL)
        return;  // no record waits for its extension
    int count = pData != NULL && nLength > 0 ? pData[0] : -1;
    if (count < 0 || nLength < 1 + count * kExtendedRecordSize) {
        RefuseAnswer(DC_PARAMS_EX);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const BYTE* record = pData + 1 + i * kExtendedRecordSize;
        TAG_EXTD_PBX_PARAMETERS board;
        board.position = record[0];
        board.moduleKind = record[1];
        memcpy(board.text, record + 2, sizeof board.text);
        m_pParams->m_extended.Add(board);
    }
    DeliverParams();
}

void CMsgTransHdl::DeliverParams() {
    CPbxParams* params = m_pParams;
    m_pParams = NULL;
    WPARAM record = reinterpret_cast<WPARAM>(params);
    bool posted = m_bBackupMode ? PostToBackup(WM_BACKUP_SYSTEM_PARAMS, record) : PostToUdbh(WM_LINK_SYSTEM_PARAMS, record);
    if (!posted)
        delete params;
}

// ---------------------------------------------------------------------------
// Data types

bool CMsgTransHdl::NoteTypeTables(const BYTE* pData, int nLength) {
    if (!IsWholeDescriptor(pData, nLength))
        return false;
    BYTE id = pData[0];
    switch (CLinkValueCodec::GetKind(id)) {
    case CLinkValueCodec::KindBasic:
        m_codec.SetValueCount(id, ReadWord(pData + 2));
        break;
    case CLinkValueCodec::KindHybrid: {
        int sum = 0;
        for (int i = 0; i < pData[2]; ++i)
            sum += m_codec.GetValueCount(pData[4 + i]);
        m_codec.SetValueCount(id, sum);
        break;
    }
    case CLinkValueCodec::KindAlias:
        m_codec.SetBaseType(id, pData[2]);
        break;
    case CLinkValueCodec::KindRestricted:
        m_codec.SetOption(id, pData[2]);
        m_codec.SetValueCount(id, pData[3]);
        m_codec.SetBaseType(id, pData[4]);
        break;
    default:
        break;
    }
    return true;
}

void CMsgTransHdl::OnDataType(const BYTE* pData, int nLength) {
    StopReplyTimer();
    if (pData == NULL || !NoteTypeTables(pData, nLength)) {
        RefuseAnswer(DC_DATA_TYPE);
        return;
    }
    StartReplyTimer();
    if (m_pGatheredTypes == NULL)
        m_pGatheredTypes = new CPbxDataTypeSet;
    BYTE id = pData[0];
    BYTE continuation = ContinuationOf(pData, nLength);
    switch (CLinkValueCodec::GetKind(id)) {
    case CLinkValueCodec::KindBasic:
        m_pGatheredTypes->AddBasicType(id, pData[4], pData + 6, nLength - 7, ReadWord(pData + 2), continuation != 2);
        break;
    case CLinkValueCodec::KindHybrid: {
        CPbxHybridDataType hybrid;
        hybrid.Create(NULL, id, 0);
        hybrid.SetOption(pData[3] == 1);
        for (int i = 0; i < pData[2]; ++i)
            hybrid.AddMemberType(pData[4 + i]);
        m_pGatheredTypes->AddHybrid(hybrid);
        break;
    }
    case CLinkValueCodec::KindAlias:
        m_pGatheredTypes->AddPrimitiveType(id, pData[2]);
        break;
    case CLinkValueCodec::KindRestricted: {
        CPbxRestrictDataType restricted(id, pData[4], pData[2], pData[3]);
        for (int i = 0; i < pData[6]; ++i)
            restricted.AddExcluded(pData[7 + i]);
        m_pGatheredTypes->AddRestrict(restricted);
        break;
    }
    default:
        break;  // fundamental and unknown ids only end their batch
    }
    if (continuation != 2) {
        CPbxDataTypeSet* batch = m_pGatheredTypes;
        m_pGatheredTypes = NULL;
        if (!PostToUdbh(WM_LINK_DATA_TYPE, reinterpret_cast<WPARAM>(batch)))
            delete batch;
    }
    if (continuation == 0)
        OnTypesEnd();
}

void CMsgTransHdl::OnBackupDataType(const BYTE* pData, int nLength) {
    StopReplyTimer();
    if (pData == NULL || !NoteTypeTables(pData, nLength)) {
        RefuseAnswer(DC_DATA_TYPE);
        return;
    }
    StartReplyTimer();
    BYTE continuation = ContinuationOf(pData, nLength);
    if (m_pBackup != NULL) {
        CDataTypeInterface* descriptor = CDataTypeInterface::CreateForType(pData[0]);
        if (descriptor != NULL) {
            if (!descriptor->SetFromRecord(pData + 2, nLength - 2) ||
                !PostToBackup(WM_BACKUP_DATA_TYPE, continuation, reinterpret_cast<LPARAM>(descriptor)))
                delete descriptor;
        }
    }
    if (continuation == 0)
        OnTypesEnd();
}

void CMsgTransHdl::OnTypesEnd() {
    StopReplyTimer();
    if (m_bBackupMode) {
        PostToBackup(WM_BACKUP_SECTION_START);
        return;
    }
    // An export still waiting ends first, so that the cache sees its end before the
    // data types are complete.
    if (m_pExport != NULL)
        EndExport();
    PostToUdbh(WM_LINK_DATA_TYPES_END);
}
