// Test fixture of the effects and backgrounds: a program folder for skins, recording services, a fixed clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineGameres.h"
#include "EngineRandom.h"
#include "EngineSingletons.h"
#include "FakeUiServices.h"
#include "GameSkin.h"
#include "Particle.h"
#include "ParticleFolders.h"
#include "TestSupport.h"
#include "platform/clock.h"

namespace envtest {

// The recording services, counting how often each image was asked for.
class CountingUi : public uitest::FakeUiServices {
 public:
  EngineSurface* GetSurface(const std::string& file) override {
    ++asked[file];
    return FakeUiServices::GetSurface(file);
  }
  std::map<std::string, int> asked;
};

class EnvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseVirtualClock(true);
    platform::SetVirtualClock(10000);
    folder_ = std::make_unique<testsupport::TempProgramFolder>();
    engine_ = std::make_unique<testsupport::EngineSingletons>(
        testsupport::EngineSingletons::Options{.log = false, .cacheSkins = false, .classes = false, .globals = false});
    InstallUiServices(&ui);
    ResetRandom();
    ForgetParticleImages();
    ClearParticleFolders();
  }
  void TearDown() override {
    ClearParticleFolders();
    ForgetParticleImages();
    InstallUiServices(nullptr);
    engine_.reset();
    folder_.reset();
  }

  // A skin folder of FRAMES frames in sequences starting at STARTS, stepping every
  // INTERVAL + 1 ticks; its frame images are known to the services as W x H.
  void Skin(const std::string& path, const std::vector<uint32_t>& starts, uint32_t frames, int interval = 0,
            int w = 10, int h = 10) {
    const std::vector<uint8_t> anim = EncodeAnimFile(starts, {}, frames);
    folder_->Write(path + "\\anim", std::string(anim.begin(), anim.end()));
    folder_->Write(path + "\\config", "interval=" + std::to_string(interval) + "\r\n");
    for (uint32_t i = 0; i < frames; ++i) ui.images[FrameName(path, i)] = {{w, h}, true};
  }
  // The name the skin gives its frame I (skins are kept by lower-cased path).
  static std::string FrameName(std::string path, uint32_t i) {
    for (char& c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string digits = std::to_string(i);
    return path + "\\" + std::string(5 - digits.size(), '0') + digits + ".rgb";
  }
  // How many numbers were drawn from the table between two indices (fewer than 255).
  static int32_t Drawn(int32_t before, int32_t after) { return (after - before + kRandomTableSize) % kRandomTableSize; }

  CountingUi ui;
  std::unique_ptr<testsupport::TempProgramFolder> folder_;
  std::unique_ptr<testsupport::EngineSingletons> engine_;
};

}  // namespace envtest
