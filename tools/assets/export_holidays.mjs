// Prints, as JSON, every day of every public holiday that date-holidays
// knows for the countries named by ISO code on the command line, in the
// years FIRST_YEAR to LAST_YEAR, with English names where the data has them.
import Holidays from 'date-holidays';

const HOUR = 3600 * 1000;
const DAY = 24 * HOUR;

// The holiday's dates are given as local wall-clock text ("2026-03-20
// 00:00:00", with " -0600" when the day begins at the previous evening) and
// its start and end as instants; wall-clock times are handled here as if
// they were UTC, so that plain date arithmetic gives local days.
function wallClock(text) {
  const [, date, time, sign, hours, minutes] =
    /^(\d{4}-\d\d-\d\d) (\d\d:\d\d:\d\d)(?: ([+-])(\d\d)(\d\d))?/.exec(text);
  const shift = sign ? (sign === '-' ? -1 : 1) * (Number(hours) * HOUR + Number(minutes) * 60000) : 0;
  return { nominalDay: Date.parse(`${date}T00:00:00Z`), start: Date.parse(`${date}T${time}Z`) + shift };
}

// The holiday's named day, and every further day whose noon it covers:
// a holiday of several days, or one that begins on the evening before.
function holidayDays(holiday) {
  const { nominalDay, start } = wallClock(holiday.date);
  const end = start + (holiday.end.getTime() - holiday.start.getTime());
  const days = [nominalDay];
  for (let day = Math.floor(start / DAY) * DAY; day + DAY / 2 < end; day += DAY) {
    if (day !== nominalDay && day + DAY / 2 >= start) days.push(day);
  }
  return days.sort((a, b) => a - b).map((day) => new Date(day).toISOString().slice(0, 10));
}

const [firstYear, lastYear, ...countries] = process.argv.slice(2);
const holidays = [];
for (const country of countries) {
  const calendar = new Holidays(country, { languages: ['en'] });
  if (!calendar.getCountries()[country]) continue;
  // The year before the first gives the days of holidays that run into it.
  for (let year = Number(firstYear) - 1; year <= Number(lastYear); year++) {
    for (const holiday of calendar.getHolidays(year)) {
      if (holiday.type !== 'public') continue;
      for (const date of holidayDays(holiday)) holidays.push({ date, name: holiday.name, country });
    }
  }
}
process.stdout.write(JSON.stringify(holidays));
