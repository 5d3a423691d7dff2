#include "widgets/messages/LoadingOverlay.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMovie>

#include "widgets/Skin.h"

LoadingOverlay::LoadingOverlay(QWidget* page, Qt::Orientation orientation, const QString& moviePath,
                               int labelSide)
    : QWidget(page) {
  setObjectName(QStringLiteral("LoadingOverlay"));
  m_layout =
      new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
  m_layout->setAlignment(Qt::AlignCenter);

  m_label = new QLabel(this);
  m_label->setObjectName(QStringLiteral("PageDisabledForwordPic"));
  m_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_label->setFixedSize(labelSide, labelSide);
  m_label->setBaseSize(labelSide, labelSide);
  m_label->setAlignment(Qt::AlignCenter);
  m_layout->addWidget(m_label, 0, Qt::AlignCenter);

  auto* movie = new QMovie(skinPath() + moviePath, QByteArray(), this);
  if (movie->isValid()) {
    m_movie = movie;
    m_label->setMovie(m_movie);
    m_movie->start();
  } else {
    delete movie;
  }
  raise();
}

void LoadingOverlay::showLoading() {
  show();
  raise();
  if (m_movie) m_movie->start();
}

void LoadingOverlay::hideLoading() {
  hide();
  if (m_movie) m_movie->stop();
}
