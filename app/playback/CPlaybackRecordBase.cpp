#include "CPlaybackRecordBase.h"

CPlaybackRecordBase::CPlaybackRecordBase(int firstWnd, QWidget* parent)
    : QWidget(parent), m_firstWnd(firstWnd) {}

void CPlaybackRecordBase::onPlayOrPause(int) {}
void CPlaybackRecordBase::StopPlayback(int) {}
void CPlaybackRecordBase::onPreFrame(int) {}
void CPlaybackRecordBase::onNextFrame(int) {}
void CPlaybackRecordBase::onPlayRecord(int) {}
void CPlaybackRecordBase::onPlaybackFasted(int) {}
void CPlaybackRecordBase::onPlaybackSlowed(int) {}
