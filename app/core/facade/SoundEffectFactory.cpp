#include "SoundEffectFactory.h"

#include <QSoundEffect>
#include <QUrl>

namespace {

class SoundEffectSound : public IAlarmSound {
 public:
  explicit SoundEffectSound(const QString& path) { m_effect.setSource(QUrl::fromLocalFile(path)); }
  bool isFinished() const override { return !m_effect.isPlaying(); }
  void play() override { m_effect.play(); }
  void stop() override { m_effect.stop(); }

 private:
  QSoundEffect m_effect;
};

}  // namespace

std::unique_ptr<IAlarmSound> SoundEffectFactory::create(const QString& path) {
  return std::make_unique<SoundEffectSound>(path);
}
