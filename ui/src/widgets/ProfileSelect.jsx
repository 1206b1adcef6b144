// A choice of one server profile by id; the empty value stands for none.
export default function ProfileSelect({ profiles, value, onChange, placeholder, ...rest }) {
  return (
    <select value={value} onChange={onChange} {...rest}>
      <option value="">{placeholder}</option>
      {profiles.map((p) => (
        <option key={p.id} value={p.id}>
          {p.name}
        </option>
      ))}
    </select>
  );
}
