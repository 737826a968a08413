/*
 * Puts two downloaders, one for package information and one for the package itself, behind a
 * single object and keeps the list from which a download is chosen by index. When a request goes
 * out the list is emptied; each package information that arrives is reformatted and appended, and
 * the first entry is compared with the installed version. Progress, errors and results of both
 * downloaders are passed on as signals. initialize() hands the request information to the
 * information downloader, which carries out the later requests.
 */
#include "libdevicebackend/update/updatedownloader.h"

#include "libdevicebackend/measurement/measurementdevices.h"
#include "libdevicebackend/update/updateinfodownloader.h"
#include "libdevicebackend/update/updatepackagedownloader.h"
#include "libdevicebackend/update/updaterequestinfostorage.h"
#include "libdevicesystem/interfaces/ivelksystem.h"

#include <QDateTime>
#include <QLocale>

namespace Velk::Backend {

// Both downloaders get this object as their parent, so Qt deletes them with it and the destructor
// has nothing to do for them.
UpdateDownloader::UpdateDownloader(QObject *parent)
    : QObject(parent),
      m_infoDownloader(new UpdateInfoDownloader(this)),
      m_packageDownloader(new UpdatePackageDownloader(this))
{
    // Runs directly, so the old list is gone before the emit returns and entries of a new request
    // do not join those of the last. The newer-version flag keeps its value until the first entry
    // arrives.
    connect(
            m_infoDownloader, &UpdateInfoDownloader::updateRequested, this,
            [this]() {
                m_packages.clear();
                emit packagesChanged(m_packages);
            },
            Qt::DirectConnection);
    connect(m_infoDownloader, &UpdateInfoDownloader::networkError, this,
            &UpdateDownloader::networkError);
    connect(m_infoDownloader, &UpdateInfoDownloader::errorOccured, this,
            &UpdateDownloader::errorOccured);
    connect(m_infoDownloader, &UpdateInfoDownloader::infoDownloadFinished, this,
            &UpdateDownloader::infoDownloadFinished);
    connect(m_packageDownloader, &UpdatePackageDownloader::downloadProgressChanged, this,
            &UpdateDownloader::downloadProgressChanged);
    connect(m_packageDownloader, &UpdatePackageDownloader::downloadCanceled, this,
            &UpdateDownloader::downloadCanceled);
    connect(m_packageDownloader, &UpdatePackageDownloader::downloadFailed, this,
            &UpdateDownloader::downloadFailed);
    connect(m_packageDownloader, &UpdatePackageDownloader::downloadFinished, this,
            &UpdateDownloader::downloadFinished);
    connect(m_packageDownloader, &UpdatePackageDownloader::downloadStarted, this,
            &UpdateDownloader::downloadStarted);
    connect(m_infoDownloader, &UpdateInfoDownloader::packageInfoReceived, this,
            &UpdateDownloader::onPackageInfoReceived);
}

UpdateDownloader::~UpdateDownloader() = default;

void UpdateDownloader::initialize(std::unique_ptr<UpdateRequestInfoStorage> info)
{
    m_infoDownloader->setUpdateRequestInformation(std::move(info));
    m_initialized = true;
}

void UpdateDownloader::requestLatestPackages()
{
    m_infoDownloader->requestLatestPackage();
}

QVariantMap UpdateDownloader::reformatPackageInfo(const QJsonObject &packageInfo)
{
    // Every field is carried over and only the date and the notes are replaced, because
    // startDownload() later passes this same map to the package downloader.
    QVariantMap map = packageInfo.toVariantMap();
    // Only ISO 8601 text is read. A missing or unreadable date becomes an empty string, not the
    // raw text; a valid one is written in the short format of the default locale at this moment.
    const QDateTime created = QDateTime::fromString(
            packageInfo.value(QStringLiteral("CreationDate")).toString(), Qt::ISODate);
    map.insert(QStringLiteral("CreationDate"),
               created.isValid() ? QLocale().toString(created, QLocale::ShortFormat) : QString());
    QString notes = packageInfo.value(QStringLiteral("ReleaseNote")).toString();
    // Windows line ends become single newlines: "a\r\nb" turns into "a\nb". A missing note is
    // stored as an empty string, so the key exists in each entry.
    notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    map.insert(QStringLiteral("ReleaseNote"), notes);
    return map;
}

void UpdateDownloader::onPackageInfoReceived(QJsonObject packageInfo)
{
    m_packages.append(reformatPackageInfo(packageInfo));
    emit packagesChanged(m_packages);
    // The first entry decides, however many follow; later arrivals repeat the same comparison, and
    // the setter signals only a real change.
    setNewerVersionAvailable(!isAlreadyInstalled(m_packages.first().toMap()));
}

void UpdateDownloader::setNewerVersionAvailable(bool available)
{
    if (available == m_newerVersionAvailable)
        return;
    m_newerVersionAvailable = available;
    emit newerVersionAvailableChanged(available);
}

bool UpdateDownloader::isAlreadyInstalled(const QVariantMap &packageInfo) const
{
    // An empty entry counts as installed, so it does not announce a newer version.
    if (packageInfo.isEmpty())
        return true;
    const auto &devices = Velk::Measurement::MeasurementDevices::current();
    Velk::Library::IVelkSystem *system = devices.system ? devices.system() : nullptr;
    // The installed release gets a leading V and case is ignored, so "2.1" matches an offered
    // "v2.1". This tests equality, not order. Without a system object the text is just "V".
    const QString installed = QLatin1Char('V') + (system ? system->getReleaseVersion() : QString());
    return installed.toLower() == packageInfo.value(QStringLiteral("Version")).toString().toLower();
}

UpdateTypes::UpdateErrors UpdateDownloader::latestInfoError() const
{
    return m_infoDownloader->latestError();
}

UpdateTypes::DownloadErrors UpdateDownloader::latestDownloadError() const
{
    return m_packageDownloader->latestDownloadError();
}

void UpdateDownloader::startDownload(int index)
{
    // An index off the list would start nothing and say nothing: report it like a package
    // without valid information.
    if (index < 0 || index >= m_packages.size()) {
        // Cleared as well, so that an earlier choice does not stay selected. The empty map then
        // takes the same path as a real entry.
        m_selectedPackage = QVariant();
        m_packageDownloader->startDownload(QVariantMap());
        return;
    }
    // The selection is a copy, so it outlives a later request that empties the list. The index
    // counts entries in the order they arrived.
    m_selectedPackage = m_packages.at(index);
    m_packageDownloader->startDownload(m_selectedPackage.toMap());
}

void UpdateDownloader::cancelDownload()
{
    m_packageDownloader->cancelDownload();
}

int UpdateDownloader::getDownloadProgress() const
{
    return m_packageDownloader->getDownloadProgress();
}

void UpdateDownloader::startUpdate()
{
    // The signal is the whole effect here; the work of updating lies with the slots connected to
    // it.
    emit updateStarted();
}

} // namespace Velk::Backend
