// SPDX-License-Identifier: MIT
// The OpenAL Soft backend, on a sound card or on the loopback device that renders into a WAV file.
//
// Every voice is one OpenAL source playing stereo buffers straight to the speakers (no 3D
// placement: the game's sounds are not positional). Short clips are uploaded once into a buffer
// shared by all voices; streamed clips queue a few small buffers per voice, refilled as they play.
//
// In the browser the OpenAL is Emscripten's, over Web Audio: it has none of OpenAL Soft's
// extensions (no direct channels, no batched updates, no loopback device), so those are left out
// there (TILTBALL_OPENAL_SOFT 0). An extension enum it does not know would stay pending as an
// error and make the next source look failed.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#ifdef __EMSCRIPTEN__
#define TILTBALL_OPENAL_SOFT 0
#else
#define TILTBALL_OPENAL_SOFT 1
#include <AL/alext.h>
#include <AL/efx.h>
#endif
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/clip_release.h"
#include "platform/audio/clip_stream.h"
#include "platform/audio/master_limiter.h"
#include "platform/audio/stderr_capture.h"
#include "platform/audio/voice_backend.h"
#include "platform/core/log.h"

namespace tb {
namespace {

constexpr int kStreamBuffers = 4;   // queued per streaming voice
constexpr int kStreamChunk = 8192;  // frames per streamed buffer (~0.19 s at 44.1 kHz)
constexpr int kRenderChunk = 1024;  // frames rendered between stream refills (loopback)

class OpenAlBackend final : public VoiceBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context, SNDFILE* wav, int sampleRate)
      : mode_(wav ? AudioMode::Loopback : AudioMode::Device),
        device_(device),
        context_(context),
        wav_(wav),
        sampleRate_(sampleRate),
        limiter_(MasterLimiterDef{.sampleRate = sampleRate > 0 ? sampleRate : 48000}) {
    clip_release::SetTracking(true);
    if (wav_) {
      renderBuffer_.resize(size_t(std::max(kRenderChunk, limiter_.LatencyFrames())) * 2);
      primingFrames_ = limiter_.LatencyFrames();
    }
    streamBuffer_.resize(size_t(kStreamChunk) * 2);
  }

  // Creates the sources; false when OpenAL will not give enough of them.
  bool CreateSources() {
    for (auto& v : voices_) {
      alGenSources(1, &v.source);
      if (alGetError() != AL_NO_ERROR) return false;
      alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
      alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);
#if TILTBALL_OPENAL_SOFT
      alSourcei(v.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
#endif
    }
    return true;
  }

  ~OpenAlBackend() override {
    std::string ignored;
    Finish(&ignored);
    for (auto& v : voices_) {
      if (!v.source) continue;
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
      alDeleteSources(1, &v.source);
      if (v.streamBuffersMade) alDeleteBuffers(kStreamBuffers, v.streamBuffers.data());
    }
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    clip_release::SetTracking(false);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  AudioMode Mode() const override { return mode_; }

  void Start(int index, const AudioClip& clip, bool loop, float gain, float pitch, bool held) override {
    Stop(index);
    Voice& v = voices_[index];
    v.loop = loop;
    v.held = held;
    v.started = true;
    v.rate = clip.SampleRate();
    v.frames = clip.Frames();
    alSourcef(v.source, AL_GAIN, gain);
    alSourcef(v.source, AL_PITCH, pitch);
    if (clip.Streamed()) {
      v.stream = ClipStream::Open(clip, kStreamChunk);
      if (!v.stream) {
        v.failed = true;
        return;
      }
      if (!v.streamBuffersMade) {
        alGenBuffers(kStreamBuffers, v.streamBuffers.data());
        v.streamBuffersMade = true;
      }
      v.freeCount = kStreamBuffers;
      for (int i = 0; i < kStreamBuffers; ++i) v.freeBuffers[i] = v.streamBuffers[i];
      alSourcei(v.source, AL_LOOPING, AL_FALSE);
      Refill(v);
    } else {
      const ALuint buffer = BufferFor(clip);
      if (!buffer) {
        v.failed = true;
        return;
      }
      alSourcei(v.source, AL_BUFFER, ALint(buffer));
      alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    if (!held) alSourcePlay(v.source);
  }

  void Stop(int index) override {
    Voice& v = voices_[index];
    if (!v.started) return;
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);  // also unqueues a stream's buffers
    v.stream.reset();
    v.queued = 0;
    v.started = v.failed = v.eof = v.held = false;
  }

  void SetGain(int index, float gain) override { alSourcef(voices_[index].source, AL_GAIN, gain); }
  void SetPitch(int index, float pitch) override { alSourcef(voices_[index].source, AL_PITCH, pitch); }
  void SetLoop(int index, bool loop) override {
    Voice& v = voices_[index];
    v.loop = loop;
    if (v.stream) {
      if (loop) v.eof = false;
    } else {
      alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
  }
  void Hold(int index, bool held) override {
    Voice& v = voices_[index];
    if (v.held == held || !v.started) return;
    v.held = held;
    if (held) {
      alSourcePause(v.source);
    } else {
      alSourcePlay(v.source);  // resumes a paused source, starts one that waited from the start
    }
  }

  void BeginChanges() override {
#if TILTBALL_OPENAL_SOFT
    alDeferUpdatesSOFT();
#endif
  }
  void CommitChanges() override {
#if TILTBALL_OPENAL_SOFT
    alProcessUpdatesSOFT();
#endif
    clip_release::Drain(releasedIds_);
    for (const uint64_t id : releasedIds_) {
      if (auto found = buffers_.find(id); found != buffers_.end()) {
        alDeleteBuffers(1, &found->second);
        buffers_.erase(found);
      }
    }
    releasedIds_.clear();
  }

  void Advance(double seconds) override {
    if (mode_ == AudioMode::Device || !wav_) {
      RefillAll();
      return;
    }
    elapsed_ += seconds;
    const int64_t target = std::llround(elapsed_ * sampleRate_);
    while (rendered_ < target) {
      const int64_t frames = std::min<int64_t>(kRenderChunk, target - rendered_);
      RefillAll();
#if TILTBALL_OPENAL_SOFT
      alcRenderSamplesSOFT(device_, renderBuffer_.data(), ALCsizei(frames));
#endif
      limiter_.Process(renderBuffer_.data(), renderBuffer_.data(), frames);
      // The limiter's first frames out are the silence it started with: the file keeps time.
      const int64_t skip = std::min<int64_t>(frames, primingFrames_);
      primingFrames_ -= skip;
      Write(renderBuffer_.data() + 2 * skip, frames - skip);
      rendered_ += frames;
    }
  }

  bool Ended(int index) override {
    Voice& v = voices_[index];
    if (!v.started) return false;
    if (v.failed) return true;
    if (v.held) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED && (!v.stream || v.eof);
  }

  double Time(int index) const override {
    const Voice& v = voices_[index];
    if (!v.started || v.rate <= 0) return 0.0;
    if (!v.stream) {
      ALfloat seconds = 0.0f;
      alGetSourcef(v.source, AL_SEC_OFFSET, &seconds);
      return seconds;
    }
    ALint offset = 0;
    alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
    const int64_t head = v.queued > 0 ? v.starts[0] : v.stream->Position();
    const int64_t frame = v.frames > 0 ? (head + offset) % v.frames : 0;
    return double(frame) / v.rate;
  }

  bool Finish(std::string* error) override {
    if (wav_) {
      // The frames still inside the limiter's look-ahead come out behind silence.
      const int latency = limiter_.LatencyFrames();
      const int64_t held = std::min<int64_t>(rendered_, latency);
      std::fill(renderBuffer_.begin(), renderBuffer_.begin() + 2 * latency, 0.0f);
      limiter_.Process(renderBuffer_.data(), renderBuffer_.data(), latency);
      Write(renderBuffer_.data() + 2 * (latency - held), held);
      // Closing writes the final header; a failure there loses the file's length.
      if (sf_close(wav_) != 0 && !writeFailed_) {
        writeFailed_ = true;
        writeError_ = "the WAV file could not be completed";
      }
      wav_ = nullptr;
    }
    if (writeFailed_) {
      if (error) *error = writeError_;
      return false;
    }
    return true;
  }

 private:
  struct Voice {
    ALuint source = 0;
    bool started = false;  // Start() was called and Stop() was not
    bool failed = false;   // the clip could not be played: ends at once
    bool held = false;
    bool loop = false;
    int rate = 0;
    int64_t frames = 0;
    // Streaming only.
    std::unique_ptr<ClipStream> stream;
    bool eof = false;  // no more data will come
    bool streamBuffersMade = false;
    std::array<ALuint, kStreamBuffers> streamBuffers{};
    std::array<ALuint, kStreamBuffers> freeBuffers{};
    int freeCount = 0;
    std::array<int64_t, kStreamBuffers> starts{};  // clip frame of each queued buffer, oldest first
    int queued = 0;
  };

  void Write(const float* samples, int64_t frames) {
    if (frames <= 0 || writeFailed_) return;
    if (sf_writef_float(wav_, samples, frames) != frames) {
      writeFailed_ = true;
      writeError_ = sf_strerror(wav_);
      log::Warning("audio output file: " + writeError_ + "; the rest of the sound is lost");
    }
  }

  ALuint BufferFor(const AudioClip& clip) {
    if (auto found = buffers_.find(clip.Id()); found != buffers_.end()) return found->second;
    if (clip.Frames() <= 0) return 0;
    const auto stereo = ToStereo(clip.Samples().data(), clip.Frames(), clip.Channels());
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_STEREO16, stereo.data(), ALsizei(stereo.size() * sizeof(int16_t)),
                 clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      log::Warning("audio clip \"" + clip.Name() + "\" could not be given to OpenAL; it plays silently");
      buffers_.emplace(clip.Id(), 0);
      return 0;
    }
    buffers_.emplace(clip.Id(), buffer);
    return buffer;
  }

  void RefillAll() {
    for (auto& v : voices_) {
      if (v.stream) Refill(v);
    }
  }

  void Refill(Voice& v) {
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && v.queued > 0; --processed) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(v.source, 1, &buffer);
      v.freeBuffers[v.freeCount++] = buffer;
      for (int i = 1; i < v.queued; ++i) v.starts[i - 1] = v.starts[i];
      --v.queued;
    }
    while (!v.eof && v.freeCount > 0) {
      const int64_t start = v.stream->Position();
      const int64_t frames = v.stream->Read(streamBuffer_.data(), kStreamChunk, v.loop);
      if (frames <= 0) {
        v.eof = true;
        break;
      }
      const ALuint buffer = v.freeBuffers[--v.freeCount];
      alBufferData(buffer, AL_FORMAT_STEREO16, streamBuffer_.data(), ALsizei(frames * 2 * sizeof(int16_t)), v.rate);
      alSourceQueueBuffers(v.source, 1, &buffer);
      v.starts[v.queued++] = start;
      if (frames < kStreamChunk && !v.loop) v.eof = true;
    }
    // A stream that ran dry (a long hitch on a sound card) starts again with the new data.
    if (!v.held && v.queued > 0) {
      ALint state = AL_PLAYING;
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      if (state == AL_STOPPED) alSourcePlay(v.source);
    }
  }

  const AudioMode mode_;
  ALCdevice* device_;
  ALCcontext* context_;
  SNDFILE* wav_;  // loopback: the file being written, null once finished
  int sampleRate_;
  std::array<Voice, AudioSystem::kVoiceCount> voices_;
  std::unordered_map<uint64_t, ALuint> buffers_;  // by clip id; 0 for a clip OpenAL refused
  std::vector<uint64_t> releasedIds_;
  std::vector<int16_t> streamBuffer_;
  std::vector<float> renderBuffer_;
  MasterLimiter limiter_;      // loopback: the mix passes it on its way into the file
  int64_t primingFrames_ = 0;  // limiter output still to drop before the first real frame
  double elapsed_ = 0.0;
  int64_t rendered_ = 0;
  bool writeFailed_ = false;
  std::string writeError_;
};

std::unique_ptr<OpenAlBackend> Finalize(std::unique_ptr<OpenAlBackend> backend, std::string& error) {
  if (backend->CreateSources()) return backend;
  error = "OpenAL could not create " + std::to_string(AudioSystem::kVoiceCount) + " sources";
  return nullptr;
}

}  // namespace

std::unique_ptr<VoiceBackend> MakeDeviceBackend(std::string_view deviceName, std::string& error) {
  const std::string name(deviceName);
  StderrCapture capture;
  ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  // On a sound card OpenAL Soft's own limiter keeps the mix from clipping at full scale (the
  // browser's OpenAL has none: Web Audio's output clips).
#if TILTBALL_OPENAL_SOFT
  // No effect sends: the game uses no effects, and each of the voices OpenAL Soft keeps would
  // carry two sends' state (0.8 MB).
  const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_MAX_AUXILIARY_SENDS, 0, 0};
#else
  const ALCint* attributes = nullptr;
#endif
  ALCcontext* context = device ? alcCreateContext(device, attributes) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    capture.Release(false);
    error = name.empty() ? "no sound device could be opened" : "sound device \"" + name + "\" could not be opened";
    return nullptr;
  }
  capture.Release(true);
  return Finalize(std::make_unique<OpenAlBackend>(device, context, nullptr, 0), error);
}

std::unique_ptr<VoiceBackend> MakeLoopbackBackend(const std::filesystem::path& wavFile, int sampleRate,
                                                  std::string& error) {
#if !TILTBALL_OPENAL_SOFT
  (void)wavFile;
  (void)sampleRate;
  error = "this OpenAL has no loopback device (ALC_SOFT_loopback)";
  return nullptr;
#else
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
    return nullptr;
  }
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                               // Our own limiter keeps the file under -1 dBFS; OpenAL's would
                               // only hold it at full scale.
                               ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 0, 0};
  if (!device || !alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    if (device) alcCloseDevice(device);
    error = "the OpenAL loopback device cannot render " + std::to_string(sampleRate) + " Hz stereo";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    error = "the OpenAL loopback device gave no context";
    return nullptr;
  }
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* wav = sf_open(wavFile.c_str(), SFM_WRITE, &info);
  if (!wav) {
    error = "cannot write " + wavFile.string() + ": " + sf_strerror(nullptr);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  sf_command(wav, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  return Finalize(std::make_unique<OpenAlBackend>(device, context, wav, sampleRate), error);
#endif
}

}  // namespace tb
