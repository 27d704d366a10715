// Prints, as JSON, every public holiday that date-holidays knows for the
// countries named by ISO code on the command line, in the years given by
// FIRST_YEAR and LAST_YEAR, with English names where the data has them.
import Holidays from 'date-holidays';

const [firstYear, lastYear, ...countries] = process.argv.slice(2);
const holidays = [];
for (const country of countries) {
  const calendar = new Holidays(country, { languages: ['en'] });
  if (!calendar.getCountries()[country]) continue;
  for (let year = Number(firstYear); year <= Number(lastYear); year++) {
    for (const holiday of calendar.getHolidays(year)) {
      if (holiday.type !== 'public') continue;
      holidays.push({ date: holiday.date.slice(0, 10), name: holiday.name, country });
    }
  }
}
process.stdout.write(JSON.stringify(holidays));
