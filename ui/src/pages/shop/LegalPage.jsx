import { Link, useParams } from 'react-router';
import { LegalDocument, hasLegalDocument } from './legalDocuments.jsx';

export default function LegalPage() {
  const { kind } = useParams();
  return (
    <div className="page legal-page">
      <Link to="/account" className="back-link">
        ← Konto
      </Link>
      {hasLegalDocument(kind) ? <LegalDocument kind={kind} /> : <p className="error">Nie znaleziono tego dokumentu.</p>}
    </div>
  );
}
