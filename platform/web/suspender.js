// Suspends and resumes the viewer with asyncify: a machine call that must
// wait unwinds the viewer's stack into the suspend store and returns; the
// page calls the viewer again when the wait is over, and asyncify rewinds
// it into the very call, which then finds what it waited for.
const UNWINDING = 1;

class Suspender {
  attach(exports) {
    this.exports = exports;
    this.store = exports.suspendStore();
    this.storeSize = exports.suspendStoreSize();
    this.reason = null;    // why the viewer is suspended: 'input', 'retrace', 'end'
    this.delay = 0;        // for 'retrace': milliseconds to the next one
    this.rewinding = false;
  }

  // Called by a machine call: unwind the viewer once this call returns.
  suspend(reason, delay = 0) {
    const words = new Uint32Array(this.exports.memory.buffer, this.store, 2);
    words[0] = this.store + 8;               // where asyncify writes next
    words[1] = this.store + this.storeSize;  // where its room ends
    this.exports.asyncify_start_unwind(this.store);
    this.reason = reason;
    this.delay = delay;
  }

  // Called first by a machine call that may have suspended the viewer: true
  // when this call is the one the viewer now comes back into.
  resumed() {
    if (!this.rewinding) return false;
    this.exports.asyncify_stop_rewind();
    this.rewinding = false;
    return true;
  }

  // Runs the viewer from its start or from where it was suspended, until it
  // is suspended again; gives the reason ('end' also when it returns).
  runOn() {
    if (this.reason !== null) {
      this.rewinding = true;
      this.exports.asyncify_start_rewind(this.store);
    }
    this.reason = null;
    this.exports.run();
    if (this.exports.asyncify_get_state() !== UNWINDING) return 'end';
    this.exports.asyncify_stop_unwind();
    return this.reason;
  }
}
