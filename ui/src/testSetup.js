import { configure } from '@testing-library/react';

// Queries that wait (findBy…, waitFor) give a loaded machine time; a passing test still ends at once.
configure({ asyncUtilTimeout: 10000 });
