/*
 * Keeps the log of moves and replays it backwards and forwards. Records start at slot 1 of m_trans
 * and slot 0 stays blank; m_transId is the last move now on the table, m_transTop the last that
 * can be redone. SaveTrans appends, Undo and RedoRecord step m_transId along the log, and UndoAll,
 * RedoAll and MoveTo repeat them. Moves logged between StartMulti and EndMulti carry Multi 1
 * except the last, which carries 0, so a replay takes them as one group.
 */
#include "engine/Engine.h"

namespace {
constexpr int kCapacityStep = 100;
} // namespace

void cEngine::ClearTRANS() {
    m_transId = 0;
    m_transTop = 0;
    m_transCapacity = kCapacityStep;
    m_trans.assign(static_cast<size_t>(m_transCapacity + 1), MoveRecord{});
    m_multiActive = 0;
}

// The source is read from the card itself, so this must run before the card's place changes.
// Logging after an undo cuts off the moves that could be redone: at position 3 of 7 the new move
// becomes record 4 and m_transTop drops to 4.
bool cEngine::SaveTrans(int picId, int dCell, int dPile, int dPos, int mCards, int32_t tMod) {
    if (m_transId >= MaxRecords) {
        return false;
    }
    ++m_transId;
    m_transTop = m_transId;
    // The position grows by one per call, so one step is enough: record 101 takes the capacity
    // from 100 to 200.
    if (m_transCapacity < m_transId) {
        m_transCapacity += kCapacityStep;
        m_trans.resize(static_cast<size_t>(m_transCapacity + 1));
    }
    const CardObject& card = m_cards[static_cast<size_t>(picId)];
    MoveRecord& r = m_trans[static_cast<size_t>(m_transId)];
    r.PicID = static_cast<int16_t>(picId);
    r.SCell = card.Cell();
    r.SPile = card.Pile();
    r.SPos = card.Pos();
    r.DCell = static_cast<int16_t>(dCell);
    r.DPile = static_cast<int16_t>(dPile);
    r.DPos = static_cast<int16_t>(dPos);
    r.mCards = static_cast<int16_t>(mCards);
    r.tMod = tMod;
    r.Multi = m_multiActive;
    return true;
}

void cEngine::StartMulti() {
    m_multiActive = 1;
}

void cEngine::EndMulti() {
    // Groups do not nest: an inner EndMulti closes the outer group too, and the outer caller's
    // remaining moves are logged as single moves.
    m_trans[static_cast<size_t>(m_transId)].Multi = 0;
    m_multiActive = 0;
}

const MoveRecord& cEngine::Record(int id) const {
    static const MoveRecord none{};
    if (id < 0 || id > m_transCapacity) {
        return none;
    }
    return m_trans[static_cast<size_t>(id)];
}

// Takes back one move or one group. With Multi 1, 1, 0 in records 1 to 3, undoing from 3 goes on
// while the record below has Multi 1 and ends at the blank slot 0.
bool cEngine::Undo(int16_t& speed) {
    Operation operation(*this);
    const uint32_t serial = m_dealSerial;
    bool undone = false;
    while (m_transId >= 1 && serial == m_dealSerial) {
        const MoveRecord r = m_trans[static_cast<size_t>(m_transId)];
        // A record that does not fit the table (a log from elsewhere, a table cleared since) stops
        // the replay, so the log position always counts exactly the moves that are on the table.
        if (!MoveFits(r.PicID, r.SCell, r.SPile, r.SPos, r.mCards)) {
            break;
        }
        if (r.Multi == 1) {
            speed = 2;
        }
        // Tested after a group has cut the speed to 2, so its inner moves stay silent.
        if (speed > 3) {
            PlaySound("Undo");
        }
        // The card this move had uncovered turns face down before the returning card covers it: a
        // card back to position 5 hides position 4.
        if (r.tMod == MoveKind::Uncover) {
            TurnCard(GetPicID(r.SCell, r.SPile, r.SPos - 1), true);
        }
        int32_t mod = MoveKind::Replay;
        MoveCard(r.PicID, r.SCell, r.SPile, r.SPos, mod, speed, r.mCards, 0);
        if (serial != m_dealSerial) {
            break;
        }
        if (r.tMod == MoveKind::FromStock) {
            TurnCard(r.PicID, true);
        } else if (r.tMod == MoveKind::Redeal) {
            TurnCard(r.PicID, false);
        }
        --m_transId;
        undone = true;
        if (m_trans[static_cast<size_t>(m_transId)].Multi != 1) {
            break;
        }
    }
    return undone;
}

// The Multi of the record being replayed tells whether its group goes on, whereas Undo looks at
// the record below. True means at least one record was replayed.
bool cEngine::Redo(int16_t& speed) {
    Operation operation(*this);
    const uint32_t serial = m_dealSerial;
    bool redone = false;
    while (m_transId != m_transTop && serial == m_dealSerial) {
        const int16_t multi = m_trans[static_cast<size_t>(m_transId + 1)].Multi;
        if (!RedoRecord(speed)) {
            break;
        }
        redone = true;
        if (multi != 1) {
            break;
        }
    }
    return redone;
}

bool cEngine::RedoRecord(int16_t& speed) {
    if (m_transId == m_transTop) {
        return false;
    }
    Operation operation(*this);
    const uint32_t serial = m_dealSerial;
    const MoveRecord r = m_trans[static_cast<size_t>(m_transId + 1)];
    // A record must start where its card lies; otherwise undoing it later would send the card to a
    // place it never came from.
    if (!MoveFits(r.PicID, r.DCell, r.DPile, r.DPos, r.mCards) ||
        !LiesAt(r.PicID, r.SCell, r.SPile, r.SPos)) {
        return false;
    }
    // Multi 1 in the record before means this one continues a group; the group's first move keeps
    // the caller's speed.
    if (m_trans[static_cast<size_t>(m_transId)].Multi == 1) {
        speed = 2;
    }
    ++m_transId;
    if (speed > 3) {
        PlaySound("Redo");
    }
    int32_t mod = MoveKind::Replay;
    MoveCard(r.PicID, r.DCell, r.DPile, r.DPos, mod, speed, r.mCards, 0);
    if (serial != m_dealSerial) {
        return false;
    }
    if (r.tMod == MoveKind::Uncover) {
        TurnCard(GetPicID(r.SCell, r.SPile, r.SPos - 1), false);
    } else if (r.tMod == MoveKind::Redeal) {
        TurnCard(r.PicID, true);
    }
    return true;
}

// An Undo that replays nothing leaves m_transId unchanged, so its false must end the loop. The
// rounds share speed: once a group has set it to 2, the remaining moves use 2 as well.
bool cEngine::UndoAll(int16_t& speed) {
    Operation operation(*this);
    const uint32_t serial = m_dealSerial;
    bool undone = false;
    while (m_transId > 0 && serial == m_dealSerial && Undo(speed)) {
        undone = true;
    }
    return undone;
}

bool cEngine::RedoAll(int16_t& speed) {
    Operation operation(*this);
    const uint32_t serial = m_dealSerial;
    bool redone = false;
    while (m_transId != m_transTop && serial == m_dealSerial && Redo(speed)) {
        redone = true;
    }
    return redone;
}

// True says the target was a valid other position, not that it was reached. With records 4 to 6 as
// a group, going from 8 to 5 ends at 3, and from 0 to 5 at 6.
bool cEngine::MoveTo(int newTid) {
    if (newTid > m_transTop || newTid < 0 || newTid == m_transId) {
        return false;
    }
    Operation operation(*this);
    const uint32_t serial = m_dealSerial;
    // A target inside a group ends at the group's near boundary: below it when undoing, above it
    // when redoing.
    if (newTid < m_transId) {
        while (newTid < m_transId && serial == m_dealSerial) {
            int16_t speed = 0;
            if (!Undo(speed)) {
                break;
            }
        }
    } else {
        while (m_transId < newTid && serial == m_dealSerial) {
            int16_t speed = 0;
            if (!Redo(speed)) {
                break;
            }
        }
    }
    return true;
}

// Size and ranges are checked before the log is touched, so a refused list leaves the old log
// intact. Whether a move fits the table is left to RedoRecord, as the records come in waiting to
// be redone.
bool cEngine::LoadRecords(const std::vector<MoveRecord>& records) {
    if (records.size() > static_cast<size_t>(MaxRecords)) {
        return false;
    }
    const auto inRange = [](int value, int low, int high) {
        return value >= low && value <= high;
    };
    for (const MoveRecord& r : records) {
        if (!inRange(r.PicID, 0, MaxCards - 1) || !inRange(r.SCell, 0, Area::Count - 1) ||
            !inRange(r.SPile, 0, MaxPiles - 1) || !inRange(r.SPos, 0, MaxCards) ||
            !inRange(r.DCell, 0, Area::Count - 1) || !inRange(r.DPile, 0, MaxPiles - 1) ||
            !inRange(r.DPos, 0, MaxCards) || !inRange(r.mCards, 0, MaxCards - 1) ||
            !inRange(r.tMod, MoveKind::Ordinary, MoveKind::Uncover) || !inRange(r.Multi, 0, 1)) {
            return false;
        }
    }
    ClearTRANS();
    const int count = static_cast<int>(records.size());
    while (m_transCapacity < count) {
        m_transCapacity += kCapacityStep;
    }
    m_trans.assign(static_cast<size_t>(m_transCapacity + 1), MoveRecord{});
    std::copy(records.begin(), records.end(), m_trans.begin() + 1);
    m_transTop = static_cast<int16_t>(count);
    m_transId = 0;
    return true;
}
