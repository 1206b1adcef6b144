import { useEffect, useRef, useState } from 'react';
import { listenEvent } from '../api/commands.js';
import './DownloadProgress.css';

const HIDE_AFTER_MS = 1200;

// Megabytes of 1,048,576 bytes with one decimal.
export function megabytes(bytes) {
  return (Math.round((bytes / 1024 / 1024) * 10) / 10).toFixed(1);
}

// Width of the fill bar in percent, or null for the sliding bar (no total yet).
export function fillPercent(done, total) {
  if (!(total > 0)) return null;
  return Math.min(100, (done / total) * 100);
}

// The progress of a version's asset download, from the core's "rp-download-progress" events.
export default function DownloadProgress() {
  const [report, setReport] = useState(null);
  const timer = useRef(null);

  useEffect(() => {
    let unlisten = null;
    let active = true;
    listenEvent('rp-download-progress', (payload) => {
      clearTimeout(timer.current);
      timer.current = null;
      setReport(payload);
      if (payload && payload.phase === 'Gotowe') {
        timer.current = setTimeout(() => {
          timer.current = null;
          setReport(null);
        }, HIDE_AFTER_MS);
      }
    }).then((stop) => {
      if (active) unlisten = stop;
      else stop().catch(() => {});
    }, () => {});
    return () => {
      active = false;
      clearTimeout(timer.current);
      if (unlisten) unlisten().catch(() => {});
    };
  }, []);

  if (!report) return null;
  const percent = fillPercent(report.done, report.total);
  return (
    <div className="dl-progress" role="status">
      <div className="dl-progress-head">
        <span>{`Minecraft ${report.version} · ${report.phase}`}</span>
        {report.total > 0 && (
          <span className="dl-progress-size">{`${megabytes(report.done)} / ${megabytes(report.total)} MB`}</span>
        )}
      </div>
      <div className="dl-progress-track">
        {percent === null ? (
          <div className="dl-progress-fill indeterminate" />
        ) : (
          <div className="dl-progress-fill" style={{ width: `${percent}%` }} />
        )}
      </div>
    </div>
  );
}
