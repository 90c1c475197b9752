/*
 * Moves audio between the host's buffers and the processing hook, and routes parameter changes
 * between editor, host and plug-in. Each channel record points into an array of buffer pointers.
 * Connection and attach calls fill those slots, and processing hands the arrays to
 * ProcessDoubleReplacing. Float hosts share that double path: input is widened into scratch
 * buffers when attached, and output is narrowed back after processing. The order is therefore
 * SetBlockSize to size the scratch buffers, then connections, then attaching, then a process or
 * pass-through call. Parameter changes from the editor run under mMutex, while the audio calls
 * take no lock.
 */
#include "core/IEffectBase.h"

#include "core/Log.h"
#include "core/SampleConversion.h"
#include "core/TextField.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Indexes first .. first + count - 1 clipped to the n channels, as a half-open range. A
// negative first is taken as 0; 64 bits keep a huge count from wrapping.
struct ChannelRange
{
  int begin, end;
};

// With n = 4, first = 2 and count = 5 give 2..4, and first = -1 with count = 2 gives 0..2, because
// the count is not shortened. A first beyond n, or a negative count, gives an empty range, since
// end is never below begin.
ChannelRange ClipRange(int first, int count, int n)
{
  const long long begin = std::max(first, 0);
  const long long end = std::min(begin + count, static_cast<long long>(n));
  return {static_cast<int>(begin), static_cast<int>(std::max(begin, end))};
}

// The default copy: outputs take the input of the same index, outputs without one are zeroed.
template <class T> void CopyInputsToOutputs(T** inputs, T** outputs, int nIn, int nOut, int nFrames)
{
  // With 1 input and 2 outputs, output 0 gets the input and output 1 is zeroed, not given a second
  // copy. Inputs beyond the last output are dropped. A negative nFrames counts as 0.
  const int nCopied = std::min(nIn, nOut);
  for (int i = 0; i < nCopied; ++i)
    std::copy_n(inputs[i], std::max(nFrames, 0), outputs[i]);
  for (int i = nCopied; i < nOut; ++i)
    std::fill_n(outputs[i], std::max(nFrames, 0), T(0));
}

// Replaces the label at idx, or appends when the list is shorter.
void SetBusLabel(PtrList<StrBuf>& labels, int idx, const char* label)
{
  labels.Delete(idx, true);
  labels.Insert(idx, std::make_unique<StrBuf>(label));
}
} // namespace

IEffectBase::IEffectBase(int nParams, const char* channelIOStr, int nPresets,
                         const char* effectName, const char* productName, const char* mfrName,
                         int version, int uniqueID, int mfrID, int latency, bool flag,
                         bool stateAsChunk, bool isInstrument, EAPI api)
    : mUniqueID(uniqueID), mMfrID(mfrID), mVersion(version), mAPI(api), mStateAsChunk(stateAsChunk),
      mIsInstrument(isInstrument), mFlag(flag), mLatency(latency)
{
  Trace(__func__, __LINE__, "%s:%s", effectName ? effectName : "", CurrentTime());
  // A constructor that throws runs no destructor: what it made so far is deleted here.
  try
  {
    // The parameters and presets exist before a subclass constructor's body runs, so that body can
    // fill them in through GetParam and the preset-making calls.
    for (int i = 0; i < nParams; ++i)
      mParams.Add(std::make_unique<IParam>());
    for (int i = 0; i < nPresets; ++i)
      mPresets.Add(std::make_unique<IPreset>());
    CopyText(mEffectName, effectName);
    CopyText(mProductName, productName);
    CopyText(mMfrName, mfrName);
    ParseChannelIO(channelIOStr);
  }
  catch (...)
  {
    DeleteOwned();
    throw;
  }
}

IEffectBase::IEffectBase(const IEffectDescription& description, EAPI api)
    : IEffectBase(description.mNParams, description.mChannelIOStr, description.mNPresets,
                  description.mEffectName, description.mProductName, description.mMfrName,
                  description.mVersion, description.mUniqueID, description.mMfrID,
                  description.mLatency, false, description.mStateAsChunk, description.mIsInstrument,
                  api)
{
}

// Sizes the channel model to the largest input count and the largest output count, each taken on
// its own. For example, "1-2 2-1" gives 2 inputs and 2 outputs, although no single configuration
// has both. LegalIO decides which combinations are allowed.
void IEffectBase::ParseChannelIO(const char* channelIOStr)
{
  int nIn = 0, nOut = 0;
  for (const ChannelIOConfig& config : ChannelIOConfigs(channelIOStr))
  {
    mChannelIOList.Add(std::make_unique<ChannelIOConfig>(config));
    nIn = std::max(nIn, config.mInputs);
    nOut = std::max(nOut, config.mOutputs);
  }
  // Both arrays get their final size before the loops below take addresses inside them. Resizing
  // either one later could move it and leave every mSource or mDestination dangling.
  mInputPointers.Resize(nIn);
  mOutputPointers.Resize(nOut);
  for (int i = 0; i < nIn; ++i)
    mInChannels.Add(std::make_unique<InChannel>())->mSource = mInputPointers.Get() + i;
  for (int i = 0; i < nOut; ++i)
    mOutChannels.Add(std::make_unique<OutChannel>())->mDestination = mOutputPointers.Get() + i;
}

IEffectBase::~IEffectBase()
{
  DeleteOwned();
}

// Also called when the constructor fails partway, so it has to work with lists that are empty or
// only partly filled. mParamGroupNames is left out because its entries point into the parameters
// and are not owned.
void IEffectBase::DeleteOwned()
{
  // The editor goes first, while the parameters and everything else it might still reach exist.
  mGraphics.reset();
  mParams.Empty(true);
  mPresets.Empty(true);
  mInChannels.Empty(true);
  mOutChannels.Empty(true);
  mChannelIOList.Empty(true);
  mInputBusLabels.Empty(true);
  mOutputBusLabels.Empty(true);
}

void IEffectBase::Reset()
{
  Mutex::Lock lock(mMutex);
}

void IEffectBase::OnParamChange(int /*paramIdx*/)
{
  // Callers such as SetParameterFromGUI already hold mMutex here, which works only because the
  // lock is recursive.
  Mutex::Lock lock(mMutex);
}

void IEffectBase::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames)
{
  CopyInputsToOutputs(inputs, outputs, NInChannels(), NOutChannels(), nFrames);
}

void IEffectBase::ProcessSingleReplacing(float** inputs, float** outputs, int nFrames)
{
  CopyInputsToOutputs(inputs, outputs, NInChannels(), NOutChannels(), nFrames);
}

void IEffectBase::OnActivate(bool /*active*/)
{
  Mutex::Lock lock(mMutex);
}

void IEffectBase::ProcessMidiMsg(IMidiMsg* pMsg)
{
  SendMidiMsg(pMsg);
}

bool IEffectBase::MidiNoteName(int /*noteNumber*/, char* name)
{
  // The name is emptied even though the answer is false, so name must point to at least one
  // writable byte.
  name[0] = '\0';
  return false;
}

bool IEffectBase::SerializeState(ByteChunk* pChunk)
{
  return SerializeParams(pChunk);
}

int IEffectBase::UnserializeState(ByteChunk* pChunk, int startPos)
{
  return UnserializeParams(pChunk, startPos);
}

void IEffectBase::SetParameterFromGUI(int paramIdx, double normalizedValue)
{
  Trace(__func__, __LINE__, "%d:%f", paramIdx, normalizedValue);
  Mutex::Lock lock(mMutex);
  // The parameter is set before the host and the plug-in hear of it, so either one reading it back
  // gets the new value. The host is given the caller's number, not one read back from the
  // parameter.
  GetParam(paramIdx)->SetNormalized(normalizedValue);
  InformHostOfParamChange(paramIdx, normalizedValue);
  OnParamChange(paramIdx);
}

void IEffectBase::AttachGraphics(IEditor* pGraphics)
{
  if (!pGraphics) return;
  Mutex::Lock lock(mMutex);
  for (int i = 0; i < NParams(); ++i)
    pGraphics->SetParameterFromPlug(i, GetParam(i)->GetNormalized(), true);
  pGraphics->PrepDraw();
  // Resetting a unique_ptr to the pointer it already holds would delete the editor and keep a
  // dangling pointer, hence the test. Ownership passes only here, after the values are pushed and
  // PrepDraw has returned.
  if (pGraphics != mGraphics.get()) mGraphics.reset(pGraphics);
}

// Takes no lock, so the caller must hold mMutex to keep the editor from being replaced during the
// call.
void IEffectBase::InformEditorOfParamChange(int paramIdx, double value, bool normalized)
{
  if (mGraphics) mGraphics->SetParameterFromPlug(paramIdx, value, normalized);
}

void IEffectBase::SetLatency(int samples)
{
  mLatency = samples;
}

void IEffectBase::SetBlockSize(int blockSize)
{
  // An unchanged size also leaves the scratch contents alone; ZeroScratchBuffers clears them.
  if (blockSize == mBlockSize) return;
  // Resizing may move a scratch buffer, so every unconnected channel's slot is pointed at
  // its new buffer; connected channels are re-pointed by their next attach.
  for (int i = 0; i < NInChannels(); ++i)
  {
    InChannel* channel = mInChannels.Get(i);
    channel->mScratch.Resize(blockSize);
    std::fill_n(channel->mScratch.Get(), channel->mScratch.GetSize(), 0.0);
    if (!channel->mConnected) *channel->mSource = channel->mScratch.Get();
  }
  for (int i = 0; i < NOutChannels(); ++i)
  {
    OutChannel* channel = mOutChannels.Get(i);
    channel->mScratch.Resize(blockSize);
    std::fill_n(channel->mScratch.Get(), channel->mScratch.GetSize(), 0.0);
    // An unconnected output still needs somewhere valid to write, because the processing hook gets
    // a buffer for every channel. What lands there is never copied to the host.
    if (!channel->mConnected) *channel->mDestination = channel->mScratch.Get();
  }
  mBlockSize = blockSize;
}

// Both counts must match the same configuration. With "1-1 2-2", (1, 2) is illegal, while (-1, 2)
// is legal through the second one. Without configurations even (-1, -1) is illegal.
bool IEffectBase::LegalIO(int nIn, int nOut) const
{
  bool legal = false;
  for (int i = 0; i < NChannelIO() && !legal; ++i)
  {
    const ChannelIOConfig* config = GetChannelIO(i);
    legal = (nIn < 0 || nIn == config->mInputs) && (nOut < 0 || nOut == config->mOutputs);
  }
  Trace(__func__, __LINE__, "%d:%d:%s", nIn, nOut, legal ? "legal" : "illegal");
  return legal;
}

bool IEffectBase::IsInChannelConnected(int idx) const
{
  const InChannel* channel = mInChannels.Get(idx);
  return channel && channel->mConnected;
}

bool IEffectBase::IsOutChannelConnected(int idx) const
{
  const OutChannel* channel = mOutChannels.Get(idx);
  return channel && channel->mConnected;
}

// Must run before the attach calls of a block, since they skip channels that are unconnected at
// that moment.
void IEffectBase::SetInputChannelConnections(int first, int count, bool connected)
{
  const ChannelRange range = ClipRange(first, count, NInChannels());
  for (int i = range.begin; i < range.end; ++i)
  {
    InChannel* channel = mInChannels.Get(i);
    channel->mConnected = connected;
    if (!connected) *channel->mSource = channel->mScratch.Get();
  }
}

void IEffectBase::SetOutputChannelConnections(int first, int count, bool connected)
{
  const ChannelRange range = ClipRange(first, count, NOutChannels());
  for (int i = range.begin; i < range.end; ++i)
  {
    OutChannel* channel = mOutChannels.Get(i);
    channel->mConnected = connected;
    if (!connected) *channel->mDestination = channel->mScratch.Get();
  }
}

void IEffectBase::LimitToStereoIO()
{
  SetInputChannelConnections(2, NInChannels() - 2, false);
  SetOutputChannelConnections(2, NOutChannels() - 2, true);
}

void IEffectBase::AttachInputBuffers(int first, int count, double** ppData, int /*nFrames*/)
{
  const ChannelRange range = ClipRange(first, count, NInChannels());
  for (int i = range.begin; i < range.end; ++i)
  {
    InChannel* channel = mInChannels.Get(i);
    // ppData advances only for connected channels. With channels 0 and 2 connected and 1 not,
    // channel 2 takes ppData[1], so the caller packs its array without gaps.
    if (channel->mConnected) *channel->mSource = *ppData++;
  }
}

void IEffectBase::AttachInputBuffers(int first, int count, float** ppData, int nFrames)
{
  const ChannelRange range = ClipRange(first, count, NInChannels());
  for (int i = range.begin; i < range.end; ++i)
  {
    InChannel* channel = mInChannels.Get(i);
    if (!channel->mConnected) continue;
    double* scratch = channel->mScratch.Get();
    // The scratch buffer holds one block, so nFrames must not exceed the size last given to
    // SetBlockSize. With no frames ppData is not read at all.
    if (nFrames > 0) WidenToDouble(*ppData++, scratch, nFrames);
    *channel->mSource = scratch;
  }
}

void IEffectBase::AttachOutputBuffers(int first, int count, double** ppData)
{
  const ChannelRange range = ClipRange(first, count, NOutChannels());
  for (int i = range.begin; i < range.end; ++i)
  {
    OutChannel* channel = mOutChannels.Get(i);
    if (channel->mConnected) *channel->mDestination = *ppData++;
  }
}

void IEffectBase::AttachOutputBuffers(int first, int count, float** ppData)
{
  const ChannelRange range = ClipRange(first, count, NOutChannels());
  for (int i = range.begin; i < range.end; ++i)
  {
    OutChannel* channel = mOutChannels.Get(i);
    if (!channel->mConnected) continue;
    *channel->mDestination = channel->mScratch.Get();
    // Only remembered here; WriteBackOutputs fills it after processing, so the host's buffer must
    // stay valid until then.
    channel->mFloatDestination = *ppData++;
  }
}

void IEffectBase::ProcessBuffers(double, int nFrames)
{
  ProcessDoubleReplacing(mInputPointers.Get(), mOutputPointers.Get(), nFrames);
}

void IEffectBase::ProcessBuffers(float, int nFrames)
{
  // The double literal selects the other overload; a float argument would make this function call
  // itself without end.
  ProcessBuffers(0.0, nFrames);
  WriteBackOutputs(nFrames, false);
}

void IEffectBase::ProcessBuffersAccumulating(float, int nFrames)
{
  ProcessBuffers(0.0, nFrames);
  WriteBackOutputs(nFrames, true);
}

void IEffectBase::PassThroughBuffers(double, int nFrames)
{
  // Uses the same slots as ProcessBuffers, so buffers are attached the same way whether or not the
  // plug-in is bypassed.
  CopyInputsToOutputs(mInputPointers.Get(), mOutputPointers.Get(), NInChannels(), NOutChannels(),
                      nFrames);
}

void IEffectBase::PassThroughBuffers(float, int nFrames)
{
  PassThroughBuffers(0.0, nFrames);
  WriteBackOutputs(nFrames, false);
}

// Covers every connected output, not just the range attached last, so each of them needs a float
// attach beforehand.
void IEffectBase::WriteBackOutputs(int nFrames, bool accumulate)
{
  for (int i = 0; i < NOutChannels(); ++i)
  {
    OutChannel* channel = mOutChannels.Get(i);
    if (!channel->mConnected) continue;
    NarrowToFloat(*channel->mDestination, channel->mFloatDestination, nFrames, accumulate);
  }
}

// Attaching float inputs leaves converted audio in the scratch buffers. Clearing them keeps an
// input that is unconnected afterwards from replaying its last block. Slots and sizes stay as they
// are.
void IEffectBase::ZeroScratchBuffers()
{
  for (int i = 0; i < NInChannels(); ++i)
    std::fill_n(mInChannels.Get(i)->mScratch.Get(), std::max(mBlockSize, 0), 0.0);
  for (int i = 0; i < NOutChannels(); ++i)
    std::fill_n(mOutChannels.Get(i)->mScratch.Get(), std::max(mBlockSize, 0), 0.0);
}

void IEffectBase::SetSampleRate(double sampleRate)
{
  // Relaxed order is enough because the rate is a single value and no other data is published
  // through it.
  mSampleRate.store(sampleRate, std::memory_order_relaxed);
}

double IEffectBase::GetSamplesPerBeat()
{
  const double tempo = GetTempo();
  // At 44100 Hz and 120 beats per minute this gives 22050. A tempo of 0 or less answers 0 instead
  // of dividing by it, so callers must not divide by the result unchecked.
  return tempo > 0.0 ? GetSampleRate() * 60.0 / tempo : 0.0;
}

void IEffectBase::SetHost(const char* hostName, int version)
{
  mHost = LookUpHost(hostName);
  mHostVersion = version;
  char versionStr[MAX_VERSION_STR_LEN];
  GetVersionStr(version, versionStr);
  Trace(__func__, __LINE__, "host_%sknown:%s:%s", mHost == kHostUnknown ? "un" : "",
        hostName ? hostName : "", versionStr);
}

int IEffectBase::GetHostVersion(bool decimal)
{
  // Called for its effect, not its answer: an adapter may identify the host at this point, which
  // sets mHostVersion.
  GetHost();
  return decimal ? GetDecimalVersion(mHostVersion) : mHostVersion;
}

void IEffectBase::GetHostVersionStr(char* out)
{
  GetHost();
  GetVersionStr(mHostVersion, out);
}

int IEffectBase::GetEffectVersion(bool decimal) const
{
  return decimal ? GetDecimalVersion(mVersion) : mVersion;
}

void IEffectBase::GetEffectVersionStr(char* out) const
{
  GetVersionStr(mVersion, out);
}

const char* IEffectBase::GetAPIString()
{
  // Indexed by the EAPI value, so the order must follow the enum. kAPILV2 (6) lies past the last
  // entry and yields "".
  static const char* const kAPINames[] = {"VST2", "VST3", "AU", "RTAS", "AAX", "Standalone"};
  const int api = GetAPI();
  return api >= 0 && api <= kAPISA ? kAPINames[api] : "";
}

// OnParamChange is meant to run with mMutex held, so the caller must hold it around the whole
// loop.
void IEffectBase::OnParamReset()
{
  for (int i = 0; i < NParams(); ++i)
    OnParamChange(i);
}

void IEffectBase::SetInputLabel(int idx, const char* label)
{
  if (InChannel* channel = mInChannels.Get(idx)) channel->mLabel.Set(label);
}

void IEffectBase::SetOutputLabel(int idx, const char* label)
{
  if (OutChannel* channel = mOutChannels.Get(idx)) channel->mLabel.Set(label);
}

void IEffectBase::SetInputBusLabel(int idx, const char* label)
{
  if (idx == 0 || idx == 1) SetBusLabel(mInputBusLabels, idx, label);
}

void IEffectBase::SetOutputBusLabel(int idx, const char* label)
{
  if (idx >= 0) SetBusLabel(mOutputBusLabels, idx, label);
}

// The send stands to the left of &&, so a refused message does not keep later ones from being
// sent. An empty list answers true.
bool IEffectBase::SendMidiMsgs(TypedBuf<IMidiMsg>* pMsgs)
{
  bool allSent = true;
  for (int i = 0; i < pMsgs->GetSize(); ++i)
    allSent = SendMidiMsg(pMsgs->Get() + i) && allSent;
  return allSent;
}
