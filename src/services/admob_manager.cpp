#include "services/admob_manager.h"

#include "common/single_instance.h"
#include "platform/core/log.h"

namespace tb {

void AdmobManager::Describe(TypeBuilder<AdmobManager>& t) {
  t.Operation("RequestInterstitial", &AdmobManager::RequestInterstitial);
  t.Operation("viewInterstitial", &AdmobManager::viewInterstitial);
  t.Operation("DestroyInterstitial", &AdmobManager::DestroyInterstitial);
  t.Static("instance", &AdmobManager::instance);
}

AdmobManager* AdmobManager::Get() {
  static bool warned = false;
  if (!instance && !warned) {
    warned = true;
    log::Warning("no AdmobManager exists yet: the first scene should hold one; ad calls are ignored");
  }
  return instance;
}

void AdmobManager::OnCreate() {
  ClaimSingleInstance(this);
  RequestInterstitial();
}

void AdmobManager::RequestInterstitial() { ++requestCount_; }

void AdmobManager::viewInterstitial() { show = true; }

void AdmobManager::DestroyInterstitial() {
  show = false;
  RequestInterstitial();
}

TILTBALL_COMPONENT(AdmobManager);

}  // namespace tb
