#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QTemporaryFile;

// A copy of a chosen file under a unique temporary name; the copy goes with the object, so two
// selections never share or overwrite one temporary file.
class TemporaryFileCopy : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString path READ path NOTIFY pathChanged)

public:
    explicit TemporaryFileCopy(QObject *parent = nullptr);
    ~TemporaryFileCopy() override;

    QString path() const;

    // Replaces any earlier copy; false (and no path) when the source cannot be read whole.
    Q_INVOKABLE bool copyFrom(const QString &sourcePath);
    Q_INVOKABLE void remove();

signals:
    void pathChanged();

private:
    std::unique_ptr<QTemporaryFile> m_file;
};
