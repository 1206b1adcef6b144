import { useEffect, useState } from 'react';

export default function App() {
  const [ready, setReady] = useState(false);

  useEffect(() => {
    setReady(true);
  }, []);

  return (
    <main id="app-ready">
      <h1>ZUZOZIREROD</h1>
      <p>{ready ? 'Gotowe.' : 'Ładowanie...'}</p>
    </main>
  );
}
