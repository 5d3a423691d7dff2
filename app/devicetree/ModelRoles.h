// The model types of CModelManager, the kinds of tree item and the item
// roles every device tree and device list carries (absolute Qt role numbers,
// the user role being 32). Pages read an item's meaning only through these.
#pragma once

// The argument of CModelManager::model.
enum ModelType {
  LiveDeviceTree = 0,
  CheckDeviceTree = 1,
  RecordPlanTree = 2,
  DecoderDeviceTree = 3,
  DecoderSourceTree = 4,
  SpareDeviceTree = 5,
  SearchDeviceList = 6,
  AddedDeviceList = 7,
  ViewProjectList = 8,
  AlarmInfoList = 9,
  MapDeviceList = 10,
  PlanList = 11,
  UpgradeDeviceList = 12,
  RecordPlanDeviceList = 13,
};
// Models 0-5.
constexpr int kTreeCount = 6;
constexpr int kModelCount = 14;

// ItemKindRole values.
enum ItemKind {
  GroupItem = 0,
  DeviceItem = 1,
  ChannelItem = 2,
};

enum ItemRole {
  ProjectIdRole = 33,
  NameRole = 34,
  IdRole = 35,
  ItemKindRole = 36,
  SingleChannelRole = 37,
  DeviceRole = 38,
  TreeDeviceTypeRole = 39,
  TreeTypeRole = 40,
  DeviceNameRole = 41,
  AddressRole = 42,
  PortRole = 43,
  CloudIdRole = 44,
  MacRole = 45,
  VendorRole = 46,
  DeviceTypeRole = 47,
  LoginStateRole = 48,
  RowStateRole = 49,
  UserNameRole = 50,
  PasswordRole = 51,
  SearchTextRole1 = 52,
  SearchTextRole2 = 53,
  GroupIdRole = 54,
  PlayingRole = 55,
  SourceOnlineRole = 59,
  PlayStreamRole = 65,
  MaskRole = 68,
  GatewayRole = 69,
  FishEyeEnableRole = 79,
  FishEyeModeRole = 80,
};

// Device type of a camera: its one channel is the device item itself.
constexpr int kCameraDeviceType = 2;
// Device type the decoder-device tree accepts.
constexpr int kDecoderDeviceType = 3;
// Login status of a device the operator logged out.
constexpr int kLoggedOutStatus = -10086;
// PlayStreamRole while nothing plays.
constexpr int kNotPlaying = 2;
