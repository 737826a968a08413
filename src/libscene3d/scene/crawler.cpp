/*
 * Builds a crawler model from a cone and a body and keeps it placed in the section it is attached
 * to. Attaching connects the section's movement and real-time data signals to refreshPosition(),
 * which copies the section's crawler matrix and pipe scale onto this entity's transform. The
 * active flag gates both the model's visibility and these updates, so activation triggers a
 * refresh to catch up on what was skipped.
 */
#include "libscene3d/scene/crawler.h"

#include "libscene3d/scene/section.h"

#include "liblogging/clogger.h"

#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QConeMesh>
#include <Qt3DExtras/QGoochMaterial>
#include <Qt3DExtras/QPhongMaterial>
#include <Qt3DRender/QMesh>

namespace Tavrin::View3d {

namespace {

const QString kLogSource = QStringLiteral("View3d::Crawler");

} // namespace

Crawler::Crawler(Qt3DCore::QEntity *parent) : Renderable(parent)
{
    init3d();
}

Crawler::~Crawler()
{
    disconnectSignals();
}

void Crawler::init3d()
{
    m_crawlerEntity = new Qt3DCore::QEntity(this);
    auto *cone = new Qt3DExtras::QConeMesh(m_crawlerEntity);
    cone->setBottomRadius(1.0f);
    cone->setTopRadius(0.23f);
    cone->setLength(1.7f);
    auto *gooch = new Qt3DExtras::QGoochMaterial(m_crawlerEntity);
    gooch->setAlpha(0.12f);
    gooch->setBeta(1.0f);
    gooch->setCool(QColor(13, 13, 13));
    gooch->setWarm(QColor(64, 64, 64));
    gooch->setDiffuse(Qt::black);
    gooch->setSpecular(Qt::black);
    m_coneTransform = new Qt3DCore::QTransform(m_crawlerEntity);
    // Turning by -90 about x lays the cone's axis along z; with length 1.7 and centre 1.2 it spans
    // z from 0.35 to 2.05.
    m_coneTransform->setRotation(QQuaternion::fromAxisAndAngle(1, 0, 0, -90));
    m_coneTransform->setTranslation(QVector3D(0, 0, 1.2f));
    m_crawlerEntity->addComponent(cone);
    m_crawlerEntity->addComponent(gooch);
    m_crawlerEntity->addComponent(m_coneTransform);

    // As a child of the cone's entity, the body inherits the cone's transform. Its offset of 1.15
    // along y therefore becomes -1.15 along z, and its origin lands at z = 1.2 - 1.15 = 0.05.
    // Moving the cone moves the body too.
    auto *body = new Qt3DCore::QEntity(m_crawlerEntity);
    m_bodyMesh = new Qt3DRender::QMesh(body);
    m_bodyMesh->setSource(QUrl(QStringLiteral("qrc:/models/roundedCylinder.obj")));
    auto *phong = new Qt3DExtras::QPhongMaterial(body);
    phong->setDiffuse(QColor(39, 92, 168));
    auto *bodyTransform = new Qt3DCore::QTransform(body);
    bodyTransform->setScale(1.8f);
    bodyTransform->setTranslation(QVector3D(0, 1.15f, 0));
    body->addComponent(m_bodyMesh);
    body->addComponent(phong);
    body->addComponent(bodyTransform);

    // The initial state has to be applied here, since setActive() returns early when the flag does
    // not change.
    m_crawlerEntity->setEnabled(m_active);
}

QQuaternion Crawler::orientation() const
{
    return QQuaternion();
}

QString Crawler::renderableType() const
{
    return QStringLiteral("crawler");
}

void Crawler::setActive(bool active)
{
    if (active == m_active)
        return;
    // The flag must be set before refreshPosition() runs, which does nothing while it is false.
    m_active = active;
    m_crawlerEntity->setEnabled(active);
    if (active)
        refreshPosition();
    emit activeChanged();
}

Section *Crawler::section() const
{
    return m_section;
}

void Crawler::detachFromSection()
{
    // Just the pointer is cleared. Signals still connected end at the null check in
    // refreshPosition(), and attaching to a section later drops those connections.
    m_section = nullptr;
}

void Crawler::attachToSection(Section *section)
{
    if (section == m_section)
        return;
    // Old connections go first, or the previous section's signals would keep triggering refreshes.
    disconnectSignals();
    m_section = section;
    if (!section) {
        Logging::CLogger::logMessage(Logging::CLogger::Error, kLogSource,
                                     QStringLiteral("crawlerTransform is null"));
        return;
    }
    m_connections << connect(section->transform(), &Qt3DCore::QTransform::translationChanged, this,
                             &Crawler::refreshPosition)
                  << connect(section->transform(), &Qt3DCore::QTransform::rotationChanged, this,
                             &Crawler::refreshPosition)
                  << connect(section, &Section::realTimeDataChanged, this,
                             &Crawler::refreshPosition);
    // The signals report later changes, so the section's present state has to be fetched once by
    // hand.
    refreshPosition();
}

void Crawler::disconnectSignals()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
}

void Crawler::refreshPosition()
{
    if (!m_section || !m_active)
        return;
    transform()->setMatrix(m_section->crawlerTransformMatrix(), 0);
    // Set after the matrix, which brings a scale of its own, so that the pipe's size decides: a
    // pipe scale of 0.5 gives 3.1.
    transform()->setScale(m_section->pipeScale() * 6.2f);
    const QVector3D at = transform()->translation();
    Logging::CLogger::logMessage(Logging::CLogger::Debug, kLogSource,
                                 QStringLiteral("Crawler camera position %1, %2, %3")
                                         .arg(QString::number(double(at.x()), 'g', 6),
                                              QString::number(double(at.y()), 'g', 6),
                                              QString::number(double(at.z()), 'g', 6)));
}

} // namespace Tavrin::View3d
