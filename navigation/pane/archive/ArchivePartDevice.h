#pragma once

#include "navigation/pane/archive/PartDecoding.h"

#include <QByteArray>
#include <QIODevice>

#include <memory>

// A part of an archive as a device the engine reads in pieces, decoded as it is read: it holds
// one decoded chunk of the part at a time, whatever the part's size, and seeks anywhere in it,
// so that the engine's range requests (a recording played from its middle) work on it too.
// Read-only; reads may come from a thread other than the one it was made on, one at a time.
class ArchivePartDevice : public QIODevice
{
    Q_OBJECT

public:
    explicit ArchivePartDevice(std::shared_ptr<const PartDecoding> decoding,
                               QObject *parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    std::shared_ptr<const PartDecoding> m_decoding;
    // The chunk decoded last, which a read that goes on from where the one before ended finds
    // again.
    const PartDecoding::Chunk *m_chunk = nullptr;
    QByteArray m_decoded;
};
