/*
 * Plays resource files through a QMediaPlayer and its audio output. Loading is asynchronous, so a
 * seek or resume that comes too early is stored and carried out by onLoaded() when the media
 * status changes. Once release() has dropped both Qt objects, the calls find null pointers and do
 * nothing.
 */
#include "cashier/features/orders_overview/data/qt_audio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QString>
#include <QUrl>

namespace cashier {

namespace {

QUrl assetUrl(std::string_view asset) {
  return QUrl(QStringLiteral("qrc:/") +
              QString::fromUtf8(asset.data(), static_cast<qsizetype>(asset.size())));
}

// EndOfMedia counts as loaded, so a sound that has finished can be sought and played again without
// a new load.
bool loaded(const QMediaPlayer& player) {
  const auto status = player.mediaStatus();
  return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
         status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::EndOfMedia;
}

}  // namespace

QtAudioPlayer::QtAudioPlayer()
    : m_output(std::make_unique<QAudioOutput>()), m_player(std::make_unique<QMediaPlayer>()) {
  m_player->setAudioOutput(m_output.get());
  QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, m_player.get(),
                   [this](QMediaPlayer::MediaStatus) { onLoaded(); });
}

QtAudioPlayer::~QtAudioPlayer() {
  release();
}

void QtAudioPlayer::stop() {
  if (!m_player) return;
  // Both stored requests are dropped, or a load finishing after the stop would still start the
  // sound.
  m_resumeWhenLoaded = false;
  m_pendingSeek.reset();
  m_player->stop();
}

void QtAudioPlayer::play(std::string_view asset) {
  if (!m_player) return;
  setSource(asset);
  seek(std::chrono::milliseconds(0));
  resume();
}

void QtAudioPlayer::setSource(std::string_view asset) {
  if (!m_player) return;
  const QUrl url = assetUrl(asset);
  // An unchanged source is left alone, so media already loaded stays loaded and the following seek
  // and resume apply at once.
  if (m_player->source() != url) m_player->setSource(url);
}

void QtAudioPlayer::setVolume(double volume) {
  if (m_output) m_output->setVolume(static_cast<float>(volume));
}

void QtAudioPlayer::seek(std::chrono::milliseconds position) {
  if (!m_player) return;
  if (loaded(*m_player)) {
    m_player->setPosition(position.count());
  } else {
    m_pendingSeek = position;
  }
}

void QtAudioPlayer::resume() {
  if (!m_player) return;
  if (loaded(*m_player)) {
    m_player->play();
  } else {
    m_resumeWhenLoaded = true;
  }
}

void QtAudioPlayer::pause() {
  if (!m_player) return;
  m_resumeWhenLoaded = false;
  m_player->pause();
}

void QtAudioPlayer::release() {
  if (!m_player) return;
  m_player->stop();
  // The player goes before the output, since it was given a raw pointer to it.
  m_player.reset();
  m_output.reset();
}

void QtAudioPlayer::onLoaded() {
  if (!m_player || !loaded(*m_player)) return;
  // The seek comes before play so that the sound starts at the requested position. Both requests
  // are cleared once used, so later status changes do not repeat them.
  if (m_pendingSeek) m_player->setPosition(m_pendingSeek->count());
  m_pendingSeek.reset();
  if (std::exchange(m_resumeWhenLoaded, false)) m_player->play();
}

std::unique_ptr<AudioPlayer> makeQtAudioPlayer() {
  return std::make_unique<QtAudioPlayer>();
}

}  // namespace cashier
