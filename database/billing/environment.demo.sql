-- Demo shifts: three shifts of eight hours around the clock.
INSERT INTO billing.tbCashShift (ShiftNum, BeginHour, ShiftSched)
VALUES
    ('1', 6,  '6:00 AM - 2:00 PM'),
    ('2', 14, '2:00 PM - 10:00 PM'),
    ('3', 22, '10:00 PM - 6:00 AM');
